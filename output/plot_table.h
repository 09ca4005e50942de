// The plot expressions evaluated at every stored plot point of a run: the
// graph data in memory (GRAPH_DATA, drawn by the graph page and compared with
// measured data) and the same table as the plot table file (case path with
// ".tbl").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkaspor {

// The column heading of the last run's plot table ("#    TIME" and the
// plot expressions' names, 12 characters a column): the graph finds the
// column of a plot expression in GRAPH_DATA by it. Kept with GRAPH_DATA.
extern std::string PLOT_TABLE_HEADER;

// What the last run's graph data were computed for: entry e - 1 is the
// plot expression of column e as the run read it (plot_expression_meaning).
// Kept with GRAPH_DATA, as the heading is: the graph draws a column only
// while the case's expression of that name still means the same.
extern std::vector<std::string> PLOT_TABLE_EXPRESSIONS;

// What a plot-expression line ("PE3: A + B ! total") computes, as a run reads
// it: the text after the first ":", without blanks or comment ("A+B").
// Empty for a disabled line ("!PE3:...") and a line without ":".
std::string plot_expression_meaning(std::string_view line);

// Fills GRAPH_DATA (0:N_STORED_POINTS, 0:N_PLOT_EXPRESSIONS; column 0 the
// time) and writes the plot table file. Does nothing without plot
// expressions. An evaluation fault or a plot table file that cannot be
// created leaves its text in RUN_ERROR_TEXT.
void GRAPHTAB();

}  // namespace velkaspor
