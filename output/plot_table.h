// The plot expressions evaluated at every stored plot point of a run: the
// graph data in memory (GRAPH_DATA, drawn by the graph page and compared with
// measured data) and the same table as the plot table file (case path with
// ".tbl").
#pragma once

#include <string>

namespace velkaspor {

// The column heading of the last run's plot table ("#    TIME" and the
// plot expressions' names, 12 characters a column): the graph finds the
// column of a plot expression in GRAPH_DATA by it. Kept with GRAPH_DATA.
extern std::string PLOT_TABLE_HEADER;

// Fills GRAPH_DATA (0:N_STORED_POINTS, 0:N_PLOT_EXPRESSIONS; column 0 the
// time) and writes the plot table file. Does nothing without plot
// expressions. An evaluation fault or a plot table file that cannot be
// created leaves its text in RUN_ERROR_TEXT.
void GRAPHTAB();

}  // namespace velkaspor
