// The table of the Tabular Data page drawn as a graph: its entries as marked
// points and the cubic spline through them as a curve, with the first values
// on a left y axis and, for a table with a second column of values, a second
// curve on a right y axis; the x window follows the page's scroll bar and
// zoom trackbar (linear) or its x-Log check. Drawn with the graph page's
// axes and scales; lengths follow the size unit SIZE (40 on the screen).
#pragma once

#include <string>

#include "casedata/farray.h"
#include "platform/draw_device.h"

namespace velkaspor {

// The table the graph holds (DRAWN_TABLE of the graph view state), read
// again when another table is selected, when its text or the axis type
// changed, or when DRAWN_TABLE is cleared.
struct TableGraph {
    int TABLE_N_POINTS = 0;
    FArray<double> TABLE_X, TABLE_Y1, TABLE_Y2;
    FArray<double> B1, C1, D1, B2, C2, D2;  // spline coefficients of the two curves
    bool SPLINE = false;     // the x values rise strictly: the splines exist
    bool TWO_CURVES = false;
    double TABLE_X_FIRST = 0.0, TABLE_X_LAST = 0.0;
    double TABLE_Y1_MIN = 0.0, TABLE_Y1_MAX = 0.0, TABLE_Y2_MIN = 0.0, TABLE_Y2_MAX = 0.0;
    double TABLE_VIEW_LO = 0.0;    // left end: an x value, or the exponent on a logarithmic axis
    double TABLE_X_DECADES = 2.0;  // decades across a logarithmic x axis
    // What the held points were read from.
    std::string HELD_TEXT;
    bool HELD_LOG = false;
};
extern TableGraph TABLE_GRAPH;

// The axis titles and curve count of a table header line "TABLE ...".
struct TableTitles {
    std::string name;     // the header without "TABLE"
    std::string x, y1, y2;
    bool two_curves = false;
};
TableTitles table_titles(const std::string& header);

// Draws the graph of SELECTED_TABLE into LEFT..RIGHT x TOP..BOTTOM of DC.
// The printing flag makes no difference.
void PLOT_TABLE(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP, bool PRINTING);
// The table timer's routine: the graph into the page's pane 1023.
void DRAW_TABLE();
// "Auto": zoom and scroll so that the held table fills the view; nothing on
// a logarithmic x axis. The caller redraws.
void AUTO_XSCALE_TABLE();

}  // namespace velkaspor
