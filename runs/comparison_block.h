// The comparison block a successful run appends to the case's plot table
// file: each SSD( command of the case with its sum of squared deviations.
//
//   # SSD command                                    SSD value
//     SSD(DF1,PE1)                                 1.2345678E-05
//
// The value stands in columns 47 to 60; it writes over a command line long
// enough to reach there.
#pragma once

#include <string>
#include <vector>

namespace velkaspor {

// The block of the last run: empty when the case has no SSD( commands or
// the run made no comparison.
std::vector<std::string> comparison_block();

// Appends the block of the last run to the existing plot table file TABLE;
// the warning "Error opening SSD file" when it cannot be opened.
void append_comparison_block(const std::string& table);

}  // namespace velkaspor
