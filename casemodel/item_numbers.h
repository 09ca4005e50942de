// Item numbers of numbered list lines ("RE12:", "!RE12:", "PE3:", "DF2:",
// "NR5:"): the integer between the two key letters and the first ":". Lists
// are addressed by these numbers, so they are bounded.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Highest item number a case may use.
inline constexpr int MAX_ITEM_NUMBER = 99999;

// The item number of a line whose key has two letters (after a leading "!"
// when the line is a disabled item); 0 when the line has none, or one
// outside 1 to MAX_ITEM_NUMBER.
int item_number(std::string_view line);

// True when the line is a disabled item of the list KEY ("RE" or "PE"): a
// "!", the key in either letter case and, after any blanks, a digit.
bool is_disabled_item(std::string_view line, std::string_view key);
// The key ("RE" or "PE") of a disabled item line, empty for any other line.
std::string disabled_item_key(std::string_view line);

// The reader's messages about item numbers (logged with the line, counted).
void report_bad_item_number(std::string_view line);
// LINE takes the number of a line before it. Where the list keeps the
// later line alone, the line EARLIER that a save then leaves out is named
// among what a save drops, and the case counts as changed.
void report_repeated_item_number(std::string_view line, std::string_view earlier = {});

}  // namespace velkaspor
