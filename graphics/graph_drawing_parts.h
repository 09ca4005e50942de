// What the parts of one graph drawing share: the device, the size unit, the
// frame and the options of the plot command being drawn.
#pragma once

#include <string>

#include "casemodel/case_model_services.h"
#include "graphics/graph_series.h"
#include "graphics/graph_view.h"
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

// Draws curves 1..curves of G.x's graph; false when the drawing must end
// ("The setup has changed").
bool draw_curves(GraphDrawing& G);

// Two message lines centred in the frame, in place of a graph.
void graph_message(GraphDrawing& G, const std::string& first, const std::string& second);

// Line type of a curve setting: 1 full, 2 dash, 3 dots, 4 dash dot.
LineType curve_line_type(int setting);

}  // namespace velkaspor
