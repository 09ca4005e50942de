// The syntax of a reaction text as the reactions editor accepts it: one "="
// between two sides of items joined by "+", each item an optional integer
// factor of at least 2 with "*" and a species name (a letter, then letters,
// digits and parenthesised groups, optionally ending in a charge such as
// [+], [--] or [0]). Pure text routines without state.
#pragma once

#include <string>
#include <string_view>

namespace velkaspor {

// Longest item a species check looks at.
inline constexpr int SPECIES_CHECK_LENGTH = 24;

// True when REACTION breaks the syntax; REST then holds the text from the
// offending item on. A text with a ":" is examined after its first ":".
bool CHECK_REACTION(std::string_view REACTION, std::string& REST);

// True when the item at the start of TEXT, which ends before position END
// (1-based; 0 when it runs to the end of TEXT), is not a valid species.
bool CHECK_SPECIE(std::string_view TEXT, int END);

}  // namespace velkaspor
