// One result table of the report: a time column and up to n - 1 quantities
// per block, n = LINELE div W, every column W = max(longest name, DIG + 5) + 2
// wide, numbers in ES(DIG + 6).(DIG - 1) centred in their columns.
#pragma once

#include <string>
#include <string_view>

#include "casedata/farray.h"

namespace velkaspor {

// One table of N quantities: NAMES(1..N), TIMES(0..PRINTS) and
// VALUES(1..N, 0..PRINTS), under TITLE. Each block repeats the title, its
// underline and the time column.
void TABPRINT(int n, const FArray<std::string>& names, const FArray<double>& times,
              const FArray2<double>& values, std::string_view title);

}  // namespace velkaspor
