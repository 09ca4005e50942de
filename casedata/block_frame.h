// The frame every engine block reader runs in, and the line rules they share:
// blanks and tabs removed, the line cut at its first "!", blank and "*" lines
// skipped, a line starting with "$" ending the block.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// The line as the block readers see it: compressed and cut at "!".
std::string command_line(std::string_view raw);

// True when the command line LINE is KEYWORD given a value ("DIFFEQ=1"),
// which no flag takes.
bool flag_with_value(std::string_view line, std::string_view keyword);

// The text of the raw line after its first N characters that are not
// blanks or tabs: what follows a keyword of N letters, as written.
std::string after_keyword(std::string_view raw, int n);

// The file name between the first two double quotes of the raw line, without
// the blanks and tabs around it; false when there are no two quotes or
// something other than blanks, tabs or a "!" comment follows the second.
bool quoted_file_name(const std::string& raw, std::string& name);

// Rewinds the input channel and looks for the header of CURRENT_BLOCK_NAME
// before "$ENDDATA" or the end of the file. When found, the channel stands
// on the first line after the header.
bool find_block();

// The next command line of the found block (skipping blank and comment
// lines); false at the line that ends the block. `raw` receives the line as
// read when given.
bool next_block_line(std::string& line, std::string* raw = nullptr);

}  // namespace velkaspor
