// The rows of the one experimental data file held for drawing, keyed by the
// name it was loaded under: a drawing reloads only when its file differs.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

inline constexpr int DF_CELL_WIDTH = 20;

struct LoadedDataFile {
    FArray2<std::string> DF_CELLS;  // (column, row): each value as written, at most 20 characters
    FArray2<double> DF_VALUES;      // (column, row): the values, read in single precision
    std::string LOADED_DF_FILE;     // the name LOAD_DF was given; blank when the rows are no file's
};

extern LoadedDataFile LOADED_DATA_FILE;

}  // namespace velkaspor
