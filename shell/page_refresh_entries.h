// How case lines are shown as entries of the lists of the tab pages. Pure
// text functions; TAB characters separate the columns an entry is shown in.
#pragma once

#include <string>
#include <string_view>

#include "casedata/farray.h"

namespace velkaspor {

// A line with a "!" comment after column 1: the text before the "!" (its
// blanks kept), TAB, "! " and the comment without its leading blanks. A line
// without "!" or with "!" in column 1 is shown as it is.
std::string comment_layout(std::string_view line);
// Puts the "d" of "D(A)/DT=" and the "dt" before the "=" in lower case, in
// the line itself (only when the "=" stands after column 7).
void lower_exchange_letters(std::string& line);
// Left side, TAB, "= " and the right side, then TAB and the "!" comment.
std::string exchange_entry(std::string_view line);
// Reactants and products, TAB, the rate part from the ";", then TAB and the
// "!" comment; without trailing blanks.
std::string reaction_entry(std::string_view line);
// "#NAME=", TAB, the value in ES23.16, then TAB, "! " and the comment.
std::string symbolic_constant_entry(std::string_view name, double value, std::string_view comment);
// "<NAME", TAB, "=   " and the definition.
std::string refreshable_entry(std::string_view name, std::string_view definition);
// The identification lines as the multi-line field shows them: each line
// without trailing blanks and with CR LF, blank lines at the end dropped
// (the first line always kept), cut to 2000 characters.
std::string identification_text(const FArray<std::string>& lines, int count);

}  // namespace velkaspor
