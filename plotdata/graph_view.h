// The graph view state: what the last drawing of the graph page leaves for
// the mouse read-out, the mouse zoom and the next drawing (scales, the
// visible x window, label layouts, the plot frame), and the mapping of
// values to device coordinates that every curve, point and mark uses.
// Interface thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "casemodel/case_model_services.h"

namespace velkaspor {

// The plot frame in device units; y grows downward, so bottom > top.
struct PlotFrame {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

struct GraphViewState {
    // Linear x axis: edit layouts of the labels and (one decimal more) of
    // the mouse read-out; "(es9.2)" for the read-out of a logarithmic axis.
    std::string X_READOUT_FORMAT = "(f6.2)";
    std::string X_LABEL_FORMAT = "(f5.1)";
    // Logarithmic axes: decade count, top and bottom exponent as computed.
    int Y_LOG_DECADES = 1, Y_LOG_HI = 0, Y_LOG_LO = 0;
    int X_LOG_DECADES = 2, X_LOG_HI = 0, X_LOG_LO = 0;
    bool PLOT_UNISCALE = false;  // UNISCALE of the command last split
    bool GRAPH_YLOG = false;     // options of the graph being drawn
    bool GRAPH_XLOG = false;
    double X_VIEW_LO = 0.0;      // x at the left edge (linear x axis)
    double X_VIEW_SPAN = 1.0;    // visible width; the left exponent on a logarithmic x axis
    double X_STEP = 1.0;         // nice step of the full x range
    double X_FULL_LO = 0.0, X_FULL_HI = 1.0, X_FULL_SPAN = 1.0;  // the full x range
    double Y_ORIGIN = 0.0;       // y at the bottom; 0 on a logarithmic y axis
    double Y_SPAN = 1.0;         // frame height in y units; the bottom exponent on a logarithmic y axis
    PlotItems PLOT_NAMES{};      // x name (0) and curve names of the command drawn

    bool GRAPH_UNAVAILABLE = false;         // the pane shows a message instead of a graph
    int GRAPH_UNIT = 1;                     // drawing unit in device units
    PlotFrame PLOT_FRAME;                   // the frame of the last drawing
    std::array<int, 4> ZOOM_SELECTION{};    // corners of a mouse zoom selection: x1, y1, x2, y2
    double X_DECADES = 2.0;                 // decades across a logarithmic x axis
    double Y_DECADES = 1.0;                 // decades up a logarithmic y axis

    // The table graph of the Tabular Data page: y origin and span of its
    // first and second y axis, and the table whose points it holds (0: read
    // the selected table afresh).
    double TABLE_Y_ORIGIN = 0.0, TABLE_Y_SPAN = 1.0;
    double TABLE_Y2_ORIGIN = 0.0, TABLE_Y2_SPAN = 1.0;
    int DRAWN_TABLE = 0;
};
extern GraphViewState GRAPH_VIEW_STATE;

// Device position of value V on the x and the y axis of FRAME, by the
// view state's scales.
int graph_x(const GraphViewState& s, const PlotFrame& frame, double v);
int graph_y(const GraphViewState& s, const PlotFrame& frame, double v);

// The steps of the job whose results the graph shows: set after a job until
// the next single analysis (the job model provides them); each step's
// duration in seconds, and how often the steps were run.
struct GraphJobSteps {
    bool JOB_MODE = false;
    std::vector<double> JOB_DURATION;
    int JOB_CYCLES = 1;
};
extern std::function<GraphJobSteps()> GRAPH_JOB_STEPS;

}  // namespace velkaspor
