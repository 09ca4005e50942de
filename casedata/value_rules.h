// The rules by which the case reader takes the values of single items,
// shared with the desktop's editors: an editor refuses, when a value is
// entered, exactly what a run would refuse in the line it builds.
#pragma once

#include <optional>
#include <string_view>

namespace velkaspor {

// What a run finds wrong with a value.
enum class ValueFault {
    NONE,          // taken
    NOT_A_NUMBER,  // no number (blank, a name, junk, beyond the range of doubles)
    NEGATIVE,      // a number below 0 where none may be
    TRAILING,      // a number followed by more than the item may hold
};

// The items of a reaction's rate part.
enum class RateItem { A, B, EA, Q };

// The number a run reads from VALUE as an editor writes it into a case
// line: blanks and tabs dropped and the text cut at "!" as the block
// readers do, then read as a decimal number; nullopt when it is none.
std::optional<double> case_number(std::string_view value);

// The longest run of characters at the start of TEXT that a rate value may
// be made of: what the reaction reader takes as the item's value.
std::string_view rate_number_text(std::string_view text);
// The rule for the number text of a rate item: no number, or a negative
// rate constant A, is refused. V gets the value read.
ValueFault rate_number_fault(RateItem item, std::string_view number, double& v);
// The whole value of a rate item as typed: the rule above, and nothing may
// follow the number (the reader refuses the rate part then).
ValueFault rate_value_fault(RateItem item, std::string_view value);

// True when reaction LINE, read as the reaction reader reads it, gives a
// heat of reaction: a "Q=" item whose value is a number other than 0. A
// disabled line ("!Re1:...") gives none.
bool gives_reaction_heat(std::string_view line);

// The rule for a heat capacity "HCV(name)=value": a number of 0 or more.
// V gets the value read.
ValueFault heat_capacity_fault(std::string_view value, double& v);
ValueFault heat_capacity_fault(std::string_view value);

}  // namespace velkaspor
