// The problem statistics of the report: the counts of what the case holds,
// the temperature, conversion factor and gas constant, and the heat
// capacity, maximum-concentration and exchange-equation lists.
#pragma once

namespace velkaspor {

// Writes the problem statistics to the report.
void PROBSTAT();

}  // namespace velkaspor
