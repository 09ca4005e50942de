// The plot expressions evaluated at every stored plot point of a run: the
// graph data in memory (GRAPH_DATA, drawn by the graph page and compared with
// measured data) and the same table as the plot table file (case path with
// ".tbl").
#pragma once

namespace velkaspor {

// Fills GRAPH_DATA (0:N_STORED_POINTS, 0:N_PLOT_EXPRESSIONS; column 0 the
// time) and writes the plot table file. Does nothing without plot
// expressions. An evaluation fault or a plot table file that cannot be
// created leaves its text in RUN_ERROR_TEXT.
void GRAPHTAB();

}  // namespace velkaspor
