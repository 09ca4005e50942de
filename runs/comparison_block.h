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

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"

namespace velkaspor {

// The block of a run whose case data are P and A: empty when the case has
// no SSD( commands or the run made no comparison.
std::vector<std::string> comparison_block(const CaseParameters& P, const CaseArrays& A);

// Appends the block of that run to the existing plot table file TABLE; the
// warning "Error opening SSD file" when it cannot be opened.
void append_comparison_block(const std::string& table, const CaseParameters& P, const CaseArrays& A);

}  // namespace velkaspor
