// Settings of the case that live only in the desktop program's pages: how
// the first and largest step and the conversion factor are given, the dose
// unit the case was written in, the numbers of digits and the line width as
// the file gave them, and the page selections reset by a load.
#pragma once

#include <array>
#include <string>

#include "casedata/setting_limits.h"

namespace velkaspor {

struct PageFlags {
    bool FSTSTP_BY_SOLVER = true;     // no FSTSTP=: the solver chooses the first step
    bool HMAX_INFINITE = true;        // no HMAX=: the step is not limited
    bool CONVERT_REFRESHABLE = false; // CONVERT is the refreshable parameter CONVERT_RP_NAME
    bool CONVERT_STANDARD = true;     // CONVERT is the standard factor for doses in Gy
    double SAVED_FSTSTP = 0.0;        // FSTSTP kept while the solver chooses it
    double SAVED_HMAX = 0.0;          // HMAX kept while it is infinite
    char DOSE_UNIT_LETTER = 'G';      // the dose unit of the case as read ("K" krad), blank when not given
    // DIG and LINELE as the file gave them: a number the run takes as its
    // limit (DIG=20 runs with 12 digits, LINELE=50 with 72 characters) is
    // held as that limit, and a save writes it back while the case holds it.
    int DIG_AS_READ = DEFAULT_DIGITS;
    int LINELE_AS_READ = DEFAULT_LINE_LENGTH;
    // The gas constant as the file gave it: the Miscellaneous page takes a
    // constant within single precision of a standard one for that standard
    // (8.3144721984863281 for 8.314472); a save writes the file's number
    // back while the case holds what the page made of it.
    double R_AS_READ = 0.0;
    std::array<std::string, 4> CURRENT_FORMULA{};  // texts of the formula pane
    int SELECTED_TABLE = 0;           // table chosen on the Tabular Data page, 0 none
};

extern PageFlags PAGE_FLAGS;

}  // namespace velkaspor
