// The isotope-name list of a case, and the key of an isotope yield's line.
#pragma once

#include <string>

namespace velkaspor {

// "GG(OH)": the line of the yield of radiation TYPE (1 to 4: A, B, G, N) to
// SPECIES, as the case writer writes it and its comment is kept under.
std::string isotope_yield_key(int type, const std::string& species);

// Adds NAME (left-adjusted) to ISOTOPE_NAMES unless it is there already.
// CAPACITY is the room the caller knows the list to have; when it is used
// up the list is made anew with ten more entries.
void ADD_INA(int& capacity, const std::string& name);

}  // namespace velkaspor
