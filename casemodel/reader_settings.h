// The scalar settings of a case in the first pass: NAME=value lines and
// bare keywords, looked up in the keyword table, stored in their targets
// and checked against the block they stand in.
#pragma once

namespace velkaspor {

// READER_LINE is "NAME=value" with its "=" at position EQUALS.
void read_setting(int equals);

// READER_LINE is a bare command: a flag keyword, "SAVE name" or
// "TABLE TIME TEMP" outside the tabular-data block.
void read_command();

}  // namespace velkaspor
