// The isotope-name list of a case.
#pragma once

#include <string>

namespace velkaspor {

// Adds NAME (left-adjusted) to ISOTOPE_NAMES unless it is there already.
// CAPACITY is the room the caller knows the list to have; when it is used
// up the list is made anew with ten more entries.
void ADD_INA(int& capacity, const std::string& name);

}  // namespace velkaspor
