// Where the values of a graph's names come from: "TIME" and plot
// expressions ("PE3") from the run's graph data, whose column is found in
// the plot table's column heading; data-file columns ("DF2(3)") from the
// loaded data file. And the ranges of those values that the scales need.
#pragma once

#include <string>
#include <string_view>

#include "casedata/farray.h"

namespace velkaspor {

struct SeriesName {
    enum Kind { Time, Expression, DataFile, Other };
    Kind kind = Other;
    int number = 0;  // plot-expression or data-file number
    int column = 0;  // data-file column
};

// Takes a name of a plot command apart; a data-file name without a column
// means column 1 on the x axis and column 2 for a curve.
SeriesName parse_series_name(std::string_view name, bool x_axis);

// The column of NAME (cut or padded to 12 characters) in the plot table
// heading HEADER, whose names stand in fields of 12 characters: the first
// position of the name divided by 12; 0 ("TIME") when it is not found.
int plot_table_column(std::string_view header, std::string_view name);

// Smallest and largest value of column K of DATA over rows FIRST..LAST;
// values that are no finite number are left out. False when none is left.
bool column_range(const FArray2<double>& DATA, int K, int FIRST, int LAST, double& LO, double& HI);

// Range of column COL (1-based) of the loaded data file's rows; with LOG the
// smallest value above 0 (the largest when none is). False without values.
bool data_file_range(const FArray2<double>& VALUES, int COL, bool LOG, double& LO, double& HI);

}  // namespace velkaspor
