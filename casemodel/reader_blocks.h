// The lines right under a block header: the identification block, and the
// comment lines kept under every other header.
#pragma once

namespace velkaspor {

// Reads on after the header of GROUP (1 to 15): the identification lines of
// group 1, or the comment lines under any other header. Returns READ_OK
// with the first line not taken waiting in READER_LINE, or READ_AT_END.
int PARSE_BLOCK(int group);

}  // namespace velkaspor
