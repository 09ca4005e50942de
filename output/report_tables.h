// The result tables of the report: the ODE variables, the asked-for
// derivatives and the refreshable parameters at the output times, laid out
// in blocks of columns that fit LINELE, each block with the time column.
#pragma once

namespace velkaspor {

// Writes the species, derivative and refreshable tables. A PRINTONLY( or
// PRINTONLY_RP( command that is absent (-1) becomes the full list.
void RESULTS();

}  // namespace velkaspor
