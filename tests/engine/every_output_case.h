// A case whose run writes every file a run can write (the report, the plot
// table, the save file and the solver messages) and reads a data file:
// the tests of how those files are written run it.
#pragma once

#include <string>

namespace velkaspor::testing {

inline const std::string kCase =
    "$CHEMICAL\nRE1:A=B;A=0.5\n$CONCENT\nCON(A)=1\n$INTEGRA\nTEND=2\n$OUTPUTC\nSAVE\nMATHINFO\n$GRAPHIC\nPE1: A\n"
    "DF1:\"data.csv\"\nSSD(DF1,PE1)\n$ENDDATA\n";
inline const std::string kData = "1,0.5\n2,0.3\n";

}  // namespace velkaspor::testing
