// What the parts of one graph drawing share: the device, the size unit, the
// frame and the options of the plot command being drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "casemodel/case_model_services.h"
#include "plotdata/axes.h"
#include "plotdata/graph_series.h"
#include "plotdata/graph_view.h"
#include "platform/draw_device.h"

namespace velkaspor {

struct GraphDrawing {
    explicit GraphDrawing(DrawDevice& device) : dc(device) {}
    DrawDevice& dc;
    float SIZE = 40.0f;
    int w = 1;               // GRAPH_UNIT
    int pen_width = 1;       // every line of the page
    PlotFrame frame;
    int centre_x = 0, centre_y = 0;
    PlotOptions options;
    SeriesName x;            // the x name taken apart
    int x_column = 0;        // plot-table column of a plot-expression x
    int curves = 0;          // curve names before the first that is none
    int legend_x = 0, legend_y = 0, legend_h = 0;
};

// Makes sure data file N is the loaded one; false, after the warning
// "Unable to load datafile: ", when it cannot be loaded.
bool load_graph_data_file(int N);

// The column of plot expression NAME ("PE3") in GRAPH_DATA; 0 when the data
// have none of that name, or have it for another expression than the case's
// PE3 as it stands (edited, disabled or removed since the run): the data are
// drawn only under the expression that produced them.
int graph_data_column(std::string_view name);

// Draws curves 1..curves of G.x's graph; false when the drawing must end
// ("The setup has changed").
bool draw_curves(GraphDrawing& G);

// Two message lines centred in the frame, in place of a graph.
void graph_message(GraphDrawing& G, const std::string& first, const std::string& second);

// The first line of a graph's heading: the user's case file (not the run
// copy a changed case was analysed as) and the date and time of drawing,
// "/cases/a.vkc 08-dec-2026 19:48".
std::string graph_case_line();

// The label text of V in edit layout FORMAT, trimmed; a value too wide for a
// fixed-point layout is written in a wider field.
std::string axis_label_text(double v, std::string_view format);

// The marks of an x axis at height YPOS: ticks (or grid lines to TOP) and,
// with LABELS, the labels centred 14w below.
void draw_x_axis(GraphDrawing& G, const std::vector<AxisMark>& marks, int YPOS, bool LABELS, bool GRID, int TOP);

// The two dotted lines of a mouse zoom selection (ZOOM_SELECTION) from the
// frame's bottom to its top, when they lie more than 10 device units apart.
void draw_zoom_selection(GraphDrawing& G);

// Line type of a curve setting: 1 full, 2 dash, 3 dots, 4 dash dot.
LineType curve_line_type(int setting);

}  // namespace velkaspor
