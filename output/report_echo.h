// The input echo of the report: what was read from the case, block by
// block, in a fixed layout. It only reads the case data.
#pragma once

#include <string>

namespace velkaspor {

// " ON" when FLAG is set, "OFF" otherwise.
std::string ONOFF(bool flag);

// Writes the input echo to the report.
void INP_ECHO();

}  // namespace velkaspor
