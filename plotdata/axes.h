// The axes of the graph page as marks to draw: the y scale and the visible x
// window are fixed here and kept in the graph view state, and each axis
// becomes a list of ticks (or grid lines) with their labels, linear or
// logarithmic. Lengths in drawing units w: long tick 8w, middle 6w, short
// 3w, the zero tick of a linear y axis 14w.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plotdata/graph_view.h"

namespace velkaspor {

// One mark at POS along the axis (device y of a y axis, x of an x axis).
struct AxisMark {
    int pos = 0;
    int length = 0;     // device units
    bool line = false;  // a tick or grid line is drawn (inside the frame)
    bool minor = false; // a minor tick of a logarithmic axis: never a grid line
    std::string label;  // blank: no label
};

// The text of VALUE in edit layout FORMAT, trimmed; the width of a text.
using LabelText = std::function<std::string(double value, std::string_view format)>;
using TextWidth = std::function<int(std::string_view text)>;

// A y axis from BOTTOM up to TOP for data YMIN..YMAX (labels only with
// LABELS). Sets Y_SPAN, Y_ORIGIN and the decades of a logarithmic axis in S.
std::vector<AxisMark> y_axis_marks(GraphViewState& S, bool YLOG, double YMIN, double YMAX, int BOTTOM, int TOP,
                                   bool LABELS, int w, const LabelText& text);

// The visible x window and an x axis from LEFT to RIGHT for data XMIN..XMAX
// of the full range in S: SCROLL the scroll position, F the zoom factor,
// YSCALE the y scale (device units per y unit, for UNISCALE). Sets
// X_VIEW_LO, X_VIEW_SPAN, X_DECADES, the label layouts and the logarithmic
// decades in S; N the tick subdivision; PX device units per x unit (only
// with UNISCALE).
std::vector<AxisMark> x_axis_marks(GraphViewState& S, bool XLOG, double XMIN, double XMAX, int LEFT, int RIGHT,
                                   bool LABELS, int SCROLL, double F, int& N, double YSCALE, bool UNISCALE,
                                   double& PX, int w, const LabelText& text, const TextWidth& width);

// The table graph's twins. A linear y axis whose labels give spans of a few
// hundred one decimal; sets Y_SPAN and Y_ORIGIN.
std::vector<AxisMark> y_axis_table_marks(double YMIN, double YMAX, int BOTTOM, int TOP, bool LABELS, int w,
                                         const LabelText& text, double& Y_SPAN, double& Y_ORIGIN);
// The full x range of a table XMIN..XMAX: the nice range widened by a step
// where the data come within half a step of an end (X_FULL_*, X_STEP).
void table_full_x_range(GraphViewState& S, double XMIN, double XMAX);
// An x axis of the table graph: the full range from the data, no UNISCALE,
// at most 8 decades when logarithmic.
std::vector<AxisMark> x_axis_table_marks(GraphViewState& S, bool XLOG, double XMIN, double XMAX, int LEFT, int RIGHT,
                                         bool LABELS, int SCROLL, double F, int& N, int w, const LabelText& text,
                                         const TextWidth& width);

}  // namespace velkaspor
