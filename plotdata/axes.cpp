/*
 * Builds the tick marks and labels of a graph's axes as lists of AxisMark in device coordinates.
 * Linear axes take a nice range and step from LISCAL and widen the range by a step where the data
 * lies within half a step of an end. Logarithmic axes span whole decades from log_exponent_lo/hi,
 * with minor ticks at 2 to 9. The x functions also write the visible window, decade counts and
 * label and readout formats into GraphViewState for callers to read back. LabelSpacing on y and
 * XLabelRoom on x drop labels that would crowd.
 */
#include "plotdata/axes.h"

#include <algorithm>
#include <cmath>

#include "plotdata/scales.h"

namespace velkaspor {
namespace {

constexpr int MAX_TICKS = 2000;          // no axis needs more; a guard against degenerate scales
constexpr int MAX_Y_LOG_MINOR = 6;       // minor ticks up to this many decades
constexpr int MAX_X_LOG_MINOR = 8;
constexpr int X_LOG_MIN_DECADES = 2;
constexpr int X_LOG_MAX_DECADES = 10;
constexpr int X_LOG_MAX_TABLE_DECADES = 8;  // the table graph's logarithmic x axis
constexpr const char* LOG_LABEL = "(ES8.1)";

// Labels are kept apart: the next needs a gap above a threshold that starts
// at 30w and then follows the last gap less SHRINK.
class LabelSpacing {
public:
    // For example, with w = 1 and shrink 10, the first tick is always taken and the next needs a
    // gap over 30. Taking a gap of 40 then sets the threshold to 40 - 10 = 30.
    LabelSpacing(int w, int shrink) : threshold_(30 * w), shrink_(shrink) {}
    bool take(int pos) {
        // abs accepts positions in either direction, since y ticks run upward through falling
        // device coordinates.
        if (count_ > 0 && std::abs(pos - last_) <= threshold_) return false;
        if (count_ > 0) threshold_ = std::abs(pos - last_) - shrink_;
        last_ = pos;
        ++count_;
        return true;
    }

private:
    int threshold_;
    int shrink_;
    int last_ = 0;
    int count_ = 0;
};

// Labels drawn centred under their ticks along x are kept apart: a label
// is drawn only where it starts two blanks past the end of the last one,
// whatever the page's size makes of the ticks' distance (labels that merely
// touched ran together on a printed page).
class XLabelRoom {
public:
    explicit XLabelRoom(const TextWidth& width) : width_(width), gap_(width("  ")) {}
    // True, and LABEL at POS kept, when it has its room.
    bool take(int pos, const std::string& label) {
        const int half = width_(label) / 2;
        // For example, with a gap of 10 and the last label ending at 100, a label 40 wide centred
        // at 125 starts at 105 and is refused. Centred at 135 it starts at 115 and is kept.
        if (kept_ && pos - half < end_ + gap_) return false;
        kept_ = true;
        end_ = pos + half;
        return true;
    }
    void clear() { kept_ = false; }

private:
    const TextWidth& width_;
    int gap_;
    bool kept_ = false;
    int end_ = 0;
};

// The power is taken in float and then widened, so each decade carries float rounding.
double decade_value(int exponent) { return static_cast<double>(std::pow(10.0f, static_cast<float>(exponent))); }

// The decades FIRST_EXPONENT.. of a logarithmic axis from FROM to TO, with
// minor ticks up to MAX_MINOR decades; labels where SPACING (y) or ROOM (x)
// allows.
std::vector<AxisMark> decade_marks(int from, int to, int decades, int first_exponent, int max_minor, bool labels,
                                   LabelSpacing* spacing, XLabelRoom* room, int w, const LabelText& text) {
    std::vector<AxisMark> marks;
    for (int k = 0; k <= decades; ++k) {
        AxisMark mark;
        // Decade k sits at the fraction k/decades between FROM and TO. For example, three decades
        // over 0..300 put the majors at 0, 100, 200 and 300.
        mark.pos = device_coordinate(from + static_cast<double>(to - from) * k / decades);
        mark.length = 8 * w;
        mark.line = true;
        if (labels && (spacing == nullptr || spacing->take(mark.pos))) {
            // On x the label is made before ROOM decides, because its width sets the room it
            // needs.
            std::string label = text(decade_value(first_exponent + k), LOG_LABEL);
            if (room == nullptr || room->take(mark.pos, label)) mark.label = std::move(label);
        }
        marks.push_back(mark);
        // Minor ticks appear only on axes of at most max_minor decades, and none follow the last
        // decade.
        if (decades > max_minor || k == decades) continue;
        for (int m = 2; m <= 9; ++m) {
            AxisMark minor;
            // Minor m lies log10(m) of a decade past major k. With 100 pixels a decade, m = 2 sits
            // about 30 pixels past it.
            minor.pos = device_coordinate(from + (to - from) * (std::log10(m) + k) / decades);
            minor.length = (m == 2 || m == 5) ? 6 * w : 3 * w;
            minor.line = true;
            minor.minor = true;
            marks.push_back(minor);
        }
    }
    return marks;
}

// A linear y axis: its nice range gives SPAN and ORIGIN; FORMAT chooses the
// label layout for the span.
std::vector<AxisMark> y_linear(double YMIN, double YMAX, int BOTTOM, int TOP, bool LABELS, int w, const LabelText& text,
                               double& SPAN, double& ORIGIN, const char* (*format_of)(double span)) {
    double lo = 0.0, hi = 0.0, step = 0.0;
    int n = 0;
    LISCAL(YMIN, YMAX, lo, hi, step, n);
    // For example, if LISCAL gives lo -5 and step 1, then YMIN -4.8 is only 0.2 above lo, so lo
    // becomes -6.
    if (YMIN < 0.0 && YMIN - lo < step / 2.0) lo -= step;
    if (hi - YMAX < step / 2.0) hi += step;
    SPAN = hi - lo;
    // Ticks count from 0 when YMIN is not negative, otherwise from lo.
    ORIGIN = YMIN < 0.0 ? lo : 0.0;
    const char* format = format_of(SPAN);
    std::vector<AxisMark> marks;
    LabelSpacing spacing(w, 10 * w);
    for (int i = 0; i < MAX_TICKS; ++i) {
        double v = ORIGIN + i * step;
        AxisMark mark;
        mark.length = 8 * w;
        // A value within a hundredth of a step of 0 is snapped to exact 0, and the zero tick is
        // drawn longer.
        if (std::fabs(v) < step / 100.0) {
            v = 0.0;
            mark.length = 14 * w;
        }
        mark.pos = device_coordinate(BOTTOM + (v - ORIGIN) / SPAN * (TOP - BOTTOM));
        // Device y falls upward, so a tick above TOP ends the axis; MAX_TICKS bounds the loop
        // otherwise.
        if (mark.pos < TOP) break;
        mark.line = mark.pos > TOP && mark.pos < BOTTOM;
        if (LABELS && spacing.take(mark.pos)) mark.label = text(v, format);
        marks.push_back(mark);
    }
    return marks;
}

const char* graph_y_format(double span) { return (span > 1.0 && span < 99.99) ? "(F5.1)" : "(ES8.1)"; }

// The table graph gives spans of a few hundred (temperatures) one decimal.
const char* table_y_format(double span) {
    if (span > 1.0 && span < static_cast<double>(99.99f)) return "(F5.1)";
    if (span > 100.0 && span < static_cast<double>(999.99f)) return "(F6.1)";
    return "(ES8.1)";
}

std::vector<AxisMark> y_log(GraphViewState& S, double YMIN, double YMAX, int BOTTOM, int TOP, bool LABELS, int w,
                            const LabelText& text) {
    S.Y_LOG_LO = log_exponent_lo(YMIN);
    S.Y_LOG_HI = log_exponent_hi(YMAX);
    // There is at least one decade, even when both exponents are equal.
    S.Y_LOG_DECADES = std::max(S.Y_LOG_HI - S.Y_LOG_LO, 1);
    const int decades = S.Y_LOG_DECADES;
    // The axis ends at the top exponent. When both exponents are 2, the axis runs from 1 to 2.
    const int bottom_exponent = S.Y_LOG_HI - decades;
    // For a log axis Y_SPAN carries the bottom decade's exponent.
    S.Y_SPAN = bottom_exponent;
    S.Y_ORIGIN = 0.0;
    S.Y_DECADES = decades;
    LabelSpacing spacing(w, 5 * w);
    return decade_marks(BOTTOM, TOP, decades, bottom_exponent, MAX_Y_LOG_MINOR, LABELS, &spacing, nullptr, w, text);
}

// The visible window of a linear x axis and its tick step.
double x_window(GraphViewState& S, double XMIN, int LEFT, int RIGHT, int SCROLL, double F, double YSCALE,
                bool UNISCALE, double& PX) {
    // The view is the full span divided by F and starts SCROLL/SCROLL_RANGE of a full span past
    // the origin. For example, F = 2 shows half the range.
    const double origin = XMIN < 0.0 ? S.X_FULL_LO : 0.0;
    double t = S.X_STEP / F;
    if (UNISCALE) {
        // PX is pixels per x unit over the whole range. When YSCALE is given, the view span is the
        // pixel width divided by YSCALE, so x uses that scale, and the step doubles.
        PX = (RIGHT - LEFT) / S.X_FULL_SPAN;
        t = S.X_STEP;
        if (YSCALE > 0.0) {
            S.X_VIEW_SPAN = S.X_FULL_SPAN * PX / YSCALE;
            t = 2.0 * S.X_STEP;
        }
    } else {
        S.X_VIEW_SPAN = S.X_FULL_SPAN / F;
    }
    S.X_VIEW_LO = origin + SCROLL * S.X_FULL_SPAN / SCROLL_RANGE;
    return t;
}

std::vector<AxisMark> x_linear(GraphViewState& S, double XMIN, int LEFT, int RIGHT, bool LABELS, int SCROLL, double F,
                               int& N, double YSCALE, bool UNISCALE, double& PX, int w, const LabelText& text,
                               const TextWidth& width, bool TABLE = false) {
    const double origin = XMIN < 0.0 ? S.X_FULL_LO : 0.0;
    double t = x_window(S, XMIN, LEFT, RIGHT, SCROLL, F, YSCALE, UNISCALE, PX);
    // nice_tick_step rounds t and sets N, the sub-steps per step that the tick lengths below count
    // in.
    t = nice_tick_step(t, N);
    if (TABLE) x_label_formats_table(t, XMIN, S.X_VIEW_LO, S.X_VIEW_SPAN, S.X_LABEL_FORMAT, S.X_READOUT_FORMAT);
    else x_label_formats(t, XMIN, S.X_VIEW_LO, S.X_VIEW_SPAN, S.X_LABEL_FORMAT, S.X_READOUT_FORMAT);
    std::vector<AxisMark> marks;
    // No ticks are made for a step that is not positive, or is NaN, or when the origin lies past
    // the window's right end.
    if (!(t > 0.0) || origin - S.X_VIEW_LO > S.X_VIEW_SPAN + t / 2.0) return marks;
    // Ticks left of the window are skipped; start one before it.
    const double first = std::floor((S.X_VIEW_LO - origin) / t) - 1.0;
    const long long start = first > 0.0 ? static_cast<long long>(std::min(first, 1e15)) : 0;
    XLabelRoom room(width);
    for (long long i = start; i < start + MAX_TICKS; ++i) {
        double v = origin + static_cast<double>(i) * t;
        if (v - S.X_VIEW_LO > S.X_VIEW_SPAN + t / 2.0) break;
        if (std::fabs(v) < t / 100.0) {
            v = 0.0;
            // Clearing the room lets the zero tick be labelled regardless of the label before it.
            room.clear();
        }
        // m counts sub-steps of t/N from zero: every tenth is long, every fifth middle, the rest
        // short. With N = 5, multiples of 2t are long.
        const double m = std::trunc(std::fabs(v) / (t / N));
        AxisMark mark;
        mark.length = std::fmod(m, 10.0) == 0.0 ? 8 * w : std::fmod(m, 5.0) == 0.0 ? 6 * w : 3 * w;
        mark.pos = device_coordinate(LEFT + (v - S.X_VIEW_LO) / S.X_VIEW_SPAN * (RIGHT - LEFT));
        if (mark.pos > RIGHT) break;
        // Ticks left of LEFT are skipped rather than ending the loop, since it starts a step
        // early.
        if (mark.pos < LEFT) continue;
        mark.line = mark.pos > LEFT && mark.pos < RIGHT;
        if (LABELS) {
            std::string label = text(v, S.X_LABEL_FORMAT);
            if (room.take(mark.pos, label)) mark.label = std::move(label);
        }
        marks.push_back(mark);
    }
    return marks;
}

std::vector<AxisMark> x_log(GraphViewState& S, double XMIN, double XMAX, int LEFT, int RIGHT, bool LABELS, int w,
                            const LabelText& text, const TextWidth& width, int max_decades = X_LOG_MAX_DECADES) {
    S.X_LOG_LO = log_exponent_lo(XMIN);
    S.X_LOG_HI = log_exponent_hi(XMAX);
    // Table graphs allow at most 8 decades and others 10, and never fewer than 2.
    S.X_LOG_DECADES = std::clamp(S.X_LOG_HI - S.X_LOG_LO, X_LOG_MIN_DECADES, max_decades);
    const int decades = S.X_LOG_DECADES;
    S.X_DECADES = decades;
    // For a log axis X_VIEW_SPAN holds the left decade's exponent.
    S.X_VIEW_SPAN = S.X_LOG_HI - decades;
    S.X_READOUT_FORMAT = "(es9.2)";
    XLabelRoom room(width);
    return decade_marks(LEFT, RIGHT, decades, S.X_LOG_HI - decades, MAX_X_LOG_MINOR, LABELS, nullptr, &room, w, text);
}

}  // namespace

std::vector<AxisMark> y_axis_marks(GraphViewState& S, bool YLOG, double YMIN, double YMAX, int BOTTOM, int TOP,
                                   bool LABELS, int w, const LabelText& text) {
    if (YLOG) return y_log(S, YMIN, YMAX, BOTTOM, TOP, LABELS, w, text);
    // The linear y axis writes its span and origin into S through the references.
    return y_linear(YMIN, YMAX, BOTTOM, TOP, LABELS, w, text, S.Y_SPAN, S.Y_ORIGIN, graph_y_format);
}

std::vector<AxisMark> y_axis_table_marks(double YMIN, double YMAX, int BOTTOM, int TOP, bool LABELS, int w,
                                         const LabelText& text, double& Y_SPAN, double& Y_ORIGIN) {
    return y_linear(YMIN, YMAX, BOTTOM, TOP, LABELS, w, text, Y_SPAN, Y_ORIGIN, table_y_format);
}

void table_full_x_range(GraphViewState& S, double XMIN, double XMAX) {
    double lo = 0.0, hi = 0.0, step = 0.0;
    int n = 0;
    LISCAL(XMIN, XMAX, lo, hi, step, n);
    // X_STEP keeps LISCAL's step before the range is widened; x_window divides it by F.
    S.X_STEP = step;
    if (XMIN < 0.0 && XMIN - lo < step / 2.0) lo -= step;
    if (hi - XMAX < step / 2.0) hi += step;
    S.X_FULL_LO = lo;
    S.X_FULL_HI = hi;
    S.X_FULL_SPAN = hi - lo;
}

std::vector<AxisMark> x_axis_table_marks(GraphViewState& S, bool XLOG, double XMIN, double XMAX, int LEFT, int RIGHT,
                                         bool LABELS, int SCROLL, double F, int& N, int w, const LabelText& text,
                                         const TextWidth& width) {
    // N stays 1 on log axes, where nice_tick_step does not run.
    N = 1;
    if (XLOG) return x_log(S, XMIN, XMAX, LEFT, RIGHT, LABELS, w, text, width, X_LOG_MAX_TABLE_DECADES);
    table_full_x_range(S, XMIN, XMAX);
    double px = 0.0;
    // With no YSCALE and no UNISCALE, the table's view span is always the full span over F.
    return x_linear(S, XMIN, LEFT, RIGHT, LABELS, SCROLL, F, N, 0.0, false, px, w, text, width, true);
}

std::vector<AxisMark> x_axis_marks(GraphViewState& S, bool XLOG, double XMIN, double XMAX, int LEFT, int RIGHT,
                                   bool LABELS, int SCROLL, double F, int& N, double YSCALE, bool UNISCALE,
                                   double& PX, int w, const LabelText& text, const TextWidth& width) {
    N = 1;
    if (XLOG) return x_log(S, XMIN, XMAX, LEFT, RIGHT, LABELS, w, text, width);
    return x_linear(S, XMIN, LEFT, RIGHT, LABELS, SCROLL, F, N, YSCALE, UNISCALE, PX, w, text, width);
}

}  // namespace velkaspor
