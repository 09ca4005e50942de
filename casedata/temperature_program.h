// The temperature programme: TEMP (and TEMP2) against time as cubic splines,
// followed during a run when the case sets TABLETIMETEMP.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

struct TemperatureProgram {
    int TIME_TEMP_POINTS = 0;          // 0 = no temperature programme
    std::string HEADER_LINE;           // its "TABLE TIME TEMP" line, as stored, for messages
    FArray<double> TIME_TEMP_TIMES;    // strictly increasing (also the TEMP2 abscissae)
    FArray<double> TIME_TEMP_VALUES;   // TEMP at each time
    FArray<double> TIME_TEMP_B, TIME_TEMP_C, TIME_TEMP_D;
    int TIME_TEMP2_POINTS = 0;         // 0 = no TEMP2 column
    FArray<double> TIME_TEMP2_VALUES;
    FArray<double> TIME_TEMP2_B, TIME_TEMP2_C, TIME_TEMP2_D;
};

// One per thread, and reached, as CASE_PARAMETERS.
[[gnu::tls_model("local-exec")]] extern thread_local TemperatureProgram TEMPERATURE_PROGRAM;

}  // namespace velkaspor
