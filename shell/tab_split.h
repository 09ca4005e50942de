// Turns a separated line into TAB-separated columns for the lists and head
// texts of the tab pages.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// LINE (its TABs read as blanks) with up to N separators SEP made TABs, each
// piece without its surrounding blanks. When separators remain after N, the
// text after the last TAB is dropped:
//   TABSPLIT("a ; b ; c", ';', 1) == "a\t"
//   TABSPLIT("a ; b ; c", ';', 2) == "a\tb\tc"
// At least one separator is replaced even when N is 0; a line without SEP
// comes back left-adjusted. Trailing blanks are no separators. The result
// holds at most 1023 characters.
std::string TABSPLIT(std::string_view LINE, char SEP, int N);

}  // namespace velkaspor
