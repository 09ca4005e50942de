// The rate part of a reaction line: the items after ";" (A=, B=, EA=, Q=),
// used by the reaction translation only.
#pragma once

#include <string>

namespace velkaspor {

// Reads the rate part `rest` (the text after the ";") of reaction `i`,
// whose number is `number`, into its record and REACTION_B/EA/Q; `line` is
// the whole line for error messages and `consumed` the characters consumed
// before `rest`. False after an error (the error convention is filled).
bool read_rate_part(const std::string& line, int i, int number, std::string rest, int consumed);

}  // namespace velkaspor
