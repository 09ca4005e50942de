/*
 * Holds the one graph view state and a job-steps source that reports no job until it is replaced,
 * and maps values to device positions.
 */
#include "plotdata/graph_view.h"

#include <cmath>

#include "plotdata/scales.h"

namespace velkaspor {

GraphViewState GRAPH_VIEW_STATE;
std::function<GraphJobSteps()> GRAPH_JOB_STEPS = [] { return GraphJobSteps{}; };

int graph_x(const GraphViewState& s, const PlotFrame& f, double v) {
    const double width = f.right - f.left;
    if (s.GRAPH_XLOG) return device_coordinate(f.left + (std::log10(v) - s.X_VIEW_SPAN) * width / s.X_DECADES);
    return device_coordinate(f.left + (v - s.X_VIEW_LO) / s.X_VIEW_SPAN * width);
}

int graph_y(const GraphViewState& s, const PlotFrame& f, double v) {
    const double height = f.top - f.bottom;
    if (s.GRAPH_YLOG) return device_coordinate(f.bottom + (std::log10(v) - s.Y_SPAN) * height / s.Y_DECADES);
    // The height is negative because bottom > top, so larger values go up; with Y_ORIGIN 0 and
    // Y_SPAN 10, v = 5 lands halfway.
    return device_coordinate(f.bottom + (v - s.Y_ORIGIN) / s.Y_SPAN * height);
}

}  // namespace velkaspor
