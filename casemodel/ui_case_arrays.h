// Arrays of the case that only the desktop program holds beside the shared
// case data: what the editors show and the writer writes back.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

struct UiCaseArrays {
    FArray<std::string> SYMB_COMMENTS;   // 1:N_SYMBOLIC_CONSTANTS, whole
    FArray<std::string> REFR_DEFS;       // 1:N_REFRESHABLES, the text after "="
    FArray<std::string> PLOTEXPR_LINES;  // 1:N_PLOT_EXPRESSIONS, as read (released once PE_LIST is built)
    FArray<std::string> EXCH_LINES;      // 1:N_EXCHANGE_EQUATIONS, "D(X)/DT=..."
    FArray<int> TABLE_START;             // 1:N_TABLES, index of each table's header in TABLE_LINES
    FArray<int> TABLE_NENTRIES;          // 1:N_TABLES, entry lines of each table
    int N_TABLES = 0;
    int NR_CAPACITY = 0;                 // slots of NUCREAC_LINES
};

extern UiCaseArrays UI_CASE_ARRAYS;

}  // namespace velkaspor
