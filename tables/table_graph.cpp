/*
 * Draws the table selected on the Tables page as a graph: one curve against x, or two curves with
 * a second y axis on the right, with a cubic spline through the points when x rises strictly.
 * PLOT_TABLE rereads the table into the global TABLE_GRAPH only when the selected number, its text
 * or the log-x choice changes; otherwise the points, spline coefficients and ranges held there are
 * reused. The axis-mark calls receive GRAPH_VIEW_STATE, and place_x and place_y then turn values
 * into device positions from the view values and scales held there and in TABLE_GRAPH. DRAW_TABLE
 * paints the page's pane image through PLOT_TABLE, and AUTO_XSCALE_TABLE sets the scroll and zoom
 * bars for the table just drawn.
 */
#include "tables/table_graph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/free_values.h"
#include "casedata/tables.h"
#include "casemodel/page_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "plotdata/axes.h"
#include "graphics/graph_drawing.h"
#include "graphics/graph_drawing_parts.h"
#include "plotdata/graph_view.h"
#include "plotdata/scales.h"
#include "platform/widgets.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "tables/table_store.h"

namespace velkaspor {

// Holds the points, spline coefficients and ranges of the table last read, and the text and log
// choice that decide whether PLOT_TABLE must read it again.
TableGraph TABLE_GRAPH;

namespace {

constexpr int TABLES_PAGE = 140;
constexpr int PANE = 1023, SCROLL_BAR = 1262, ZOOM_BAR = 1263, X_LOG_CHECK = 1463;
constexpr int RANGE_LEFT = 1267, RANGE_RIGHT = 1266, LEFT_POWER = 1468, RIGHT_POWER = 1467;
constexpr float SCREEN_SIZE = 40.0f;
constexpr int SPLINE_END_CODE = 2;
// place_x clamps x to this before log10, so a zero or negative x lands at decade -20 instead of
// giving an infinite or NaN position.
constexpr double SMALLEST_LOG_X = 1e-20;
constexpr int DIAMOND = 1, SQUARE = 3;
constexpr Colour WHITE = rgb(255, 255, 255), LIGHT_GREY = rgb(192, 192, 192);

// Index 0 serves the frame, text and first curve; index 3 serves the second curve.
Colour setting_colour(int i) { return static_cast<Colour>(SETTINGS.CURVE_COLOURS[static_cast<size_t>(i)]); }

// For "TEMP Re12 A" this gives "TEMP"; with no blank, find gives npos and the whole trimmed text
// is kept.
std::string first_word(const std::string& s) {
    const std::string t = trim(left_adjusted(s));
    return t.substr(0, t.find(' '));
}

// For "TEMP Re12 A" this gives "Re12 A"; a single word gives an empty string.
std::string after_first_word(const std::string& s) {
    const std::string t = trim(left_adjusted(s));
    const size_t blank = t.find(' ');
    return blank == std::string::npos ? std::string() : trim(left_adjusted(t.substr(blank)));
}

// The table's whole text: a change under the same number is read afresh.
std::string table_text(int i) {
    // Entries are joined by newlines, so any change to the header or an entry makes the text
    // differ from HELD_TEXT.
    std::string text = table_header(i);
    for (const std::string& e : table_entries(i)) text += '\n' + e;
    return text;
}

// The x values rise strictly, as the spline needs (equal knots would divide
// by zero).
bool rising(const FArray<double>& x, int n) {
    // The test is written as !(a > b) so that a NaN x also refuses the spline.
    if (n < 2) return false;
    for (int i = 2; i <= n; ++i)
        if (!(x(i) > x(i - 1))) return false;
    return true;
}

// Both spline functions take x alone, so draw_spline can take them as plain function pointers;
// they read the coefficients that read_table left in TABLE_GRAPH.
double spline1(double x) {
    const TableGraph& T = TABLE_GRAPH;
    return SEVAL(T.TABLE_N_POINTS, x, T.TABLE_X, T.TABLE_Y1, T.B1, T.C1, T.D1);
}

double spline2(double x) {
    const TableGraph& T = TABLE_GRAPH;
    return SEVAL(T.TABLE_N_POINTS, x, T.TABLE_X, T.TABLE_Y2, T.B2, T.C2, T.D2);
}

// Reads the entries of table I; false after the warning when an entry does
// not read as numbers.
bool read_table(int i, bool two) {
    TableGraph& T = TABLE_GRAPH;
    const std::vector<std::string> entries = table_entries(i);
    const int n = static_cast<int>(entries.size());
    T.TABLE_N_POINTS = n;
    // All nine arrays are resized to 1..n and zeroed, so the second curve's arrays exist even when
    // only one curve is read.
    for (FArray<double>* a : {&T.TABLE_X, &T.TABLE_Y1, &T.TABLE_Y2, &T.B1, &T.C1, &T.D1, &T.B2, &T.C2, &T.D2})
        a->allocate(1, n, 0.0);
    for (int k = 1; k <= n; ++k) {
        // A missing last value reads as 0.
        const std::string line = cut(trim(entries[static_cast<size_t>(k - 1)]) + ",0,", 100);
        double v[3] = {0.0, 0.0, 0.0};
        if (!read_free_values(line, two ? 3 : 2, v)) {
            // TABLE_N_POINTS is already n here; PLOT_TABLE clears DRAWN_TABLE on this false, so
            // the next draw reads again.
            WARN("Draw_Table - error reading table");
            return false;
        }
        T.TABLE_X(k) = v[0];
        T.TABLE_Y1(k) = v[1];
        T.TABLE_Y2(k) = v[2];
    }
    // When x does not rise strictly, only the point marks are drawn and the y range is not
    // widened.
    T.SPLINE = rising(T.TABLE_X, n);
    if (T.SPLINE) {
        CSPLIN(n, T.TABLE_X, T.TABLE_Y1, SPLINE_END_CODE, T.B1, T.C1, T.D1);
        if (two) CSPLIN(n, T.TABLE_X, T.TABLE_Y2, SPLINE_END_CODE, T.B2, T.C2, T.D2);
    }
    return true;
}

// lo starts at 0, so the range always reaches down to zero, while hi starts at the first value.
// Example: y 5, 7 gives 0..7; y -3, -1 gives -3..-1; no points gives 0..0.
void value_range(const FArray<double>& y, int n, double& lo, double& hi) {
    lo = 0.0;
    hi = n > 0 ? y(1) : 0.0;
    for (int k = 1; k <= n; ++k) {
        lo = std::min(lo, y(k));
        hi = std::max(hi, y(k));
    }
}

// The first y range covers the spline between the points as well, so that
// an overshoot stays inside the frame; sampled about every two device units
// across the table (in log x on a logarithmic axis).
void widen_by_spline(int samples, bool log_x) {
    TableGraph& T = TABLE_GRAPH;
    // Example: a frame 400 units wide gives 200 samples, so 201 x values from the first point to
    // the last are evaluated; non-finite spline values are skipped.
    if (!T.SPLINE || samples < 2) return;
    const double first = T.TABLE_X(1), last = T.TABLE_X(T.TABLE_N_POINTS);
    // A first x of zero or less cannot be taken as a log, so sampling falls back to linear steps.
    const bool logarithmic = log_x && first > 0.0;
    const double a = logarithmic ? std::log10(first) : first, b = logarithmic ? std::log10(last) : last;
    for (int k = 0; k <= samples; ++k) {
        const double u = a + (b - a) * k / samples;
        const double y = spline1(logarithmic ? std::pow(10.0, u) : u);
        if (!std::isfinite(y)) continue;
        T.TABLE_Y1_MIN = std::min(T.TABLE_Y1_MIN, y);
        T.TABLE_Y1_MAX = std::max(T.TABLE_Y1_MAX, y);
    }
}

// Steps of a fresh reading after the points: the x and y ranges, the
// shared scale of two alike curves, and the view's start.
void take_ranges(bool two, bool log_x, int frame_width) {
    TableGraph& T = TABLE_GRAPH;
    const int n = T.TABLE_N_POINTS;
    T.TABLE_X_FIRST = T.TABLE_X(1);
    // On a log axis a first x of 0 cannot be placed, so the x range starts at the second point.
    if (log_x && T.TABLE_X(1) == 0.0 && n >= 2) T.TABLE_X_FIRST = T.TABLE_X(2);
    T.TABLE_X_LAST = T.TABLE_X(n);
    value_range(T.TABLE_Y1, n, T.TABLE_Y1_MIN, T.TABLE_Y1_MAX);
    widen_by_spline(std::max(2, frame_width / 2), log_x);
    if (two) {
        value_range(T.TABLE_Y2, n, T.TABLE_Y2_MIN, T.TABLE_Y2_MAX);
        const double h1 = T.TABLE_Y1_MAX - T.TABLE_Y1_MIN, h2 = T.TABLE_Y2_MAX - T.TABLE_Y2_MIN;
        // Two curves alike in range share one scale, so they compare by eye.
        if (T.TABLE_Y1_MIN == T.TABLE_Y2_MIN && std::fabs(h1 - h2) < h1 / 10.0)
            T.TABLE_Y1_MAX = T.TABLE_Y2_MAX = std::max(T.TABLE_Y1_MAX, T.TABLE_Y2_MAX);
    }
    // The view starts at the first x; PLOT_TABLE fits the x scale only when this start is
    // positive.
    T.TABLE_VIEW_LO = T.TABLE_X_FIRST;
}

struct Frame {
    PlotFrame f;
    int centre_x = 0, centre_y = 0, y0 = 0;
};

// Example with SIZE 40: m is 100 and h is 52, so the frame starts 100 units in from LEFT and ends
// 50 in from RIGHT for one curve or 100 for two, leaving room for the second y title. y0 is the
// baseline of the heading above the frame.
Frame table_frame(float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP, bool two, int w) {
    const int m = static_cast<int>(std::trunc(2.5 * SIZE)), h = static_cast<int>(std::trunc(1.3 * SIZE));
    Frame r;
    r.f.left = LEFT + m;
    r.f.right = two ? RIGHT - m : RIGHT - m / 2;
    r.f.bottom = BOTTOM - h;
    r.f.top = TOP + h + FONT_STATE.FONT_LINE_HEIGHT;
    r.centre_x = (r.f.left + r.f.right) / 2;
    r.centre_y = (r.f.bottom + r.f.top) / 2;
    r.y0 = TOP + h / 2 + 4 * w;
    return r;
}

void heading(GraphDrawing& G, const Frame& fr, const std::string& name) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    const std::string title = P.N_IDENT_LINES > 0 && A.IDENT_LINES.in_range(1) ? cut(A.IDENT_LINES(1), 100) : "unnamed";
    const std::string path_line = graph_case_line();
    const int h = FONT_STATE.FONT_LINE_HEIGHT;
    int x = fr.centre_x, y = fr.y0 + 4;
    // A blank title leaves only the case line at y0; otherwise the case line goes one line higher
    // and the title takes y0. The table's name always goes one line below.
    if (is_blank(title)) {
        PRINT_C(G.dc, x, y, path_line);
    } else {
        y = fr.y0 - h + 4;
        PRINT_C(G.dc, x, y, path_line);
        x = fr.centre_x, y = fr.y0 + 4;
        PRINT_C(G.dc, x, y, trim(title));
    }
    x = fr.centre_x, y = fr.y0 + h + 4;
    PRINT_C(G.dc, x, y, "Table " + trim(name));
}

void axis_titles(GraphDrawing& G, const Frame& fr, const TableTitles& t, int RIGHT) {
    // The y titles are printed at 90 degrees, and the font is turned back to 0 before the x title.
    SELECTRELATIVEFONT(G.dc, 0.0f, "N", 90);
    int x = static_cast<int>(std::trunc(fr.f.left - 2.0 * G.SIZE)), y = fr.centre_y;
    PRINT_VERTICAL(G.dc, x, y, t.y1);
    if (t.two_curves) {
        x = static_cast<int>(std::trunc(RIGHT - 0.5 * G.SIZE)), y = fr.centre_y;
        PRINT_VERTICAL(G.dc, x, y, t.y2);
    }
    SELECTRELATIVEFONT(G.dc, 0.0f, "N", 0);
    x = fr.centre_x, y = fr.f.bottom + 36 * G.w;
    PRINT_C(G.dc, x, y, t.x);
}

// A y axis of the table graph at X: ticks into the frame, labels on the
// outside (left of a left axis, right of a right one).
void draw_table_y_axis(GraphDrawing& G, const std::vector<AxisMark>& marks, int X, bool RIGHT_SIDE) {
    for (const AxisMark& m : marks) {
        if (m.line) {
            // Right-side ticks run left from X and left-side ticks run right, so both point into
            // the frame.
            G.dc.move_to(X, m.pos);
            G.dc.line_to(RIGHT_SIDE ? X - m.length : X + m.length, m.pos);
        }
        if (m.label.empty()) continue;
        int x = RIGHT_SIDE ? X + 5 * G.w : X - 5 * G.w, y = m.pos - 10 * G.w;
        if (RIGHT_SIDE) PRINT_LEFT(G.dc, x, y, m.label);
        else PRINT_RIGHT(G.dc, x, y, m.label);
    }
}

int place_x(const PlotFrame& f, double x) {
    const GraphViewState& S = GRAPH_VIEW_STATE;
    const double W = f.right - f.left;
    // On a log axis X_VIEW_SPAN is used as the log10 of the view's left edge and TABLE_X_DECADES
    // as the width in decades. Example: left edge -1, 3 decades, W 300: x 10 lands 200 units from
    // the left.
    if (S.GRAPH_XLOG)
        return device_coordinate(f.left + (std::log10(std::max(x, SMALLEST_LOG_X)) - S.X_VIEW_SPAN) * W /
                                              TABLE_GRAPH.TABLE_X_DECADES);
    // Example: view start 0, span 100, W 400: x 25 lands 100 units from the frame's left.
    return device_coordinate(f.left + (x - TABLE_GRAPH.TABLE_VIEW_LO) / S.X_VIEW_SPAN * W);
}

int place_y(const PlotFrame& f, double y, double origin, double span) {
    // Screen y grows downward and f.top is smaller than f.bottom, so larger values go up; origin
    // and span come from y_axis_table_marks.
    return device_coordinate(f.bottom + (y - origin) / span * (f.top - f.bottom));
}

// The spline of one curve, sampled every two device units across the view,
// then the line to the last point.
void draw_spline(GraphDrawing& G, const PlotFrame& f, int RIGHT, double (*spline)(double), const FArray<double>& y,
                 double origin, double span) {
    const TableGraph& T = TABLE_GRAPH;
    const GraphViewState& S = GRAPH_VIEW_STATE;
    const int n = T.TABLE_N_POINTS;
    if (!T.SPLINE) return;
    const double W = f.right - f.left;
    int last_px = 0;
    bool any = false;
    auto sample = [&](int px, double x) {
        const int py = place_y(f, spline(x), origin, span);
        if (any) G.dc.line_to(px, py);
        else G.dc.move_to(px, py);
        any = true;
        last_px = px;
    };
    if (S.GRAPH_XLOG) {
        for (int k = 0; k < (f.right - f.left + 2) / 2; ++k) {
            const int px = f.left + 2 * k;
            const double x = std::pow(10.0, S.X_VIEW_SPAN + (px - f.left) / W * T.TABLE_X_DECADES);
            // Samples before the first point are skipped and the loop stops past the last one, so
            // the curve spans only the table.
            if (x < T.TABLE_X(1)) continue;
            if (x > T.TABLE_X(n)) break;
            sample(px, x);
        }
    } else {
        // Linear sampling starts at the first point's position or the frame's left, whichever is
        // further right, and may run toward RIGHT past the frame; PLOT_TABLE's clip to the frame
        // cuts the overhang.
        const int s = std::max(f.left, place_x(f, T.TABLE_X_FIRST));
        for (int k = 0; k < (RIGHT - s + 2) / 2; ++k) {
            const int px = s + 2 * k;
            const double x = T.TABLE_VIEW_LO + (px - f.left) * S.X_VIEW_SPAN / W;
            if (x > T.TABLE_X(n)) break;
            sample(px, x);
        }
    }
    const int end_x = place_x(f, T.TABLE_X(n));
    // The closing line is drawn only when the last point is not left of the last sample, so the
    // curve ends on the table's last point.
    if (any && end_x >= last_px) G.dc.line_to(end_x, place_y(f, y(n), origin, span));
}

void draw_points(GraphDrawing& G, const PlotFrame& f, const FArray<double>& y, double origin, double span,
                 int shape) {
    const TableGraph& T = TABLE_GRAPH;
    for (int k = 1; k <= T.TABLE_N_POINTS; ++k) {
        // On a log axis points with x of zero or less cannot be placed and are skipped.
        if (GRAPH_VIEW_STATE.GRAPH_XLOG && !(T.TABLE_X(k) > 0.0)) continue;
        const int px = place_x(f, T.TABLE_X(k));
        if (px < f.left) continue;
        // The loop stops at the first point right of the frame.
        if (px > f.right) break;
        PLOT_MARK(G.dc, px, place_y(f, y(k), origin, span), shape);
    }
}

void range_labels(bool log_x) {
    const TableGraph& T = TABLE_GRAPH;
    const GraphViewState& S = GRAPH_VIEW_STATE;
    Dialog& page = DLG(TABLES_PAGE);
    // On a log axis both values are decades, from TABLE_VIEW_LO across TABLE_X_DECADES, and the
    // power labels are shown; on a linear axis the right edge is X_VIEW_LO plus X_VIEW_SPAN.
    const double right = log_x ? S.X_VIEW_SPAN + T.TABLE_X_DECADES : S.X_VIEW_LO + S.X_VIEW_SPAN;
    DLGSETREAL8(page, RANGE_LEFT, "(es13.5)", T.TABLE_VIEW_LO);
    DLGSETREAL8(page, RANGE_RIGHT, "(es13.5)", right);
    page.set_flag(LEFT_POWER, log_x, Index::Visible);
    page.set_flag(RIGHT_POWER, log_x, Index::Visible);
}

void no_table(GraphDrawing& G, const Frame& fr) {
    int x = fr.centre_x, y = static_cast<int>(std::trunc(fr.centre_y - 0.5 * G.SIZE));
    PRINT_C(G.dc, x, y, "No table data available");
    GRAPH_VIEW_STATE.GRAPH_UNAVAILABLE = true;
}

}  // namespace

TableTitles table_titles(const std::string& header) {
    TableTitles t;
    // Example: "TABLE TIME TEMP TEMP2" gives name "TIME TEMP TEMP2", first word "TIME", rest "TEMP
    // TEMP2", third word "TEMP2", so the titles become first and second temperature with two
    // curves. "TABLE TEMP Re5" gives "Rate of reaction Re5 (A-value)" and one curve; "TABLE PASTED
    // DATA DATA2" falls to the time branch with y2 "DATA2".
    t.name = after_first_word(cut(header, 80));
    const std::string w1 = first_word(t.name);
    const std::string r = cut(after_first_word(t.name), 40);
    const std::string w3 = after_first_word(r);
    if (w1 == "TEMP") {
        t.x = "Temperature";
        t.y1 = cut(trim("Rate of reaction " + trim(r)) + " (A-value)", 40);
        t.y2 = trim(w3);
    } else {
        t.x = "Simulation time";
        t.y1 = "Temperature";
        t.y2 = trim(w3);
        if (t.y2 == "TEMP2") {
            t.y1 = "First temperature";
            t.y2 = "Second temperature";
        }
    }
    t.two_curves = !is_blank(t.y2);
    return t;
}

void PLOT_TABLE(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP, bool) {
    GraphViewState& S = GRAPH_VIEW_STATE;
    TableGraph& T = TABLE_GRAPH;
    GraphDrawing G(DC);
    G.SIZE = SIZE;
    // Example: SIZE 40 gives 1.016, truncated to 1; the unit is never below 1.
    G.w = std::max(1, static_cast<int>(SIZE * 0.0254f));
    G.pen_width = G.w;
    S.GRAPH_UNIT = G.w;
    DC.set_clip(LEFT + 1, TOP + 1, RIGHT - 1, BOTTOM);
    DC.set_text_colour(setting_colour(0));
    DC.set_pen(setting_colour(0), G.w);
    DC.set_brush(WHITE);
    SETDEFAULTFONT(DC, SETTINGS.PRINT_FONTS.graphics.name, SETTINGS.PRINT_FONTS.graphics.size);
    Dialog& page = DLG(TABLES_PAGE);
    const bool log_x = page.get_flag(X_LOG_CHECK).value_or(false);
    S.GRAPH_XLOG = log_x;
    S.GRAPH_YLOG = false;

    const int selected = PAGE_FLAGS.SELECTED_TABLE;
    const bool exists = selected > 0 && selected <= UI_CASE_ARRAYS.N_TABLES;
    const TableTitles titles = table_titles(exists ? table_header(selected) : std::string());
    const Frame fr = table_frame(SIZE, LEFT, BOTTOM, RIGHT, TOP, titles.two_curves, G.w);
    S.PLOT_FRAME = fr.f;
    if (!exists) {
        // With no table the message is centred in the one-curve frame.
        no_table(G, table_frame(SIZE, LEFT, BOTTOM, RIGHT, TOP, false, G.w));
        DC.clear_clip();
        return;
    }
    const std::string text = table_text(selected);
    // Fresh reading, range taking and x fitting happen only on a change; otherwise the held points
    // and ranges are drawn again.
    if (S.DRAWN_TABLE != selected || T.HELD_TEXT != text || T.HELD_LOG != log_x) {
        S.DRAWN_TABLE = selected;
        T.HELD_TEXT = text;
        T.HELD_LOG = log_x;
        T.TWO_CURVES = titles.two_curves;
        if (!read_table(selected, titles.two_curves)) {
            S.DRAWN_TABLE = 0;
            DC.clear_clip();
            return;
        }
        if (T.TABLE_N_POINTS > 0) {
            take_ranges(titles.two_curves, log_x, fr.f.right - fr.f.left);
            // DRAWN_TABLE is already set above, so AUTO_XSCALE_TABLE accepts this table.
            if (T.TABLE_VIEW_LO > 0.0) AUTO_XSCALE_TABLE();
        }
    }
    if (T.TABLE_N_POINTS <= 0) {
        no_table(G, fr);
        DC.clear_clip();
        return;
    }
    heading(G, fr, titles.name);
    axis_titles(G, fr, titles, RIGHT);
    const PlotFrame& f = fr.f;
    const int scroll = page.get_int(SCROLL_BAR).value_or(0);
    const double F = zoom_factor(page.get_int(ZOOM_BAR).value_or(0));
    DC.rectangle(f.left, f.top - 1, f.right + 1, f.bottom + 1);

    int n = 1;
    auto labels = [](double v, std::string_view format) { return axis_label_text(v, format); };
    auto width = [&DC](std::string_view t) { return DC.text_extent(t).width; };
    // The bottom axis carries labels and the top one only ticks; both calls receive S, from which
    // the view values are read after them.
    draw_x_axis(G, x_axis_table_marks(S, log_x, T.TABLE_X_FIRST, T.TABLE_X_LAST, f.left, f.right, true, scroll, F, n,
                                      G.w, labels, width),
                f.bottom, true, false, f.top);
    draw_x_axis(G, x_axis_table_marks(S, log_x, T.TABLE_X_FIRST, T.TABLE_X_LAST, f.left, f.right, false, scroll, F, n,
                                      G.w, labels, width),
                f.top, false, false, f.bottom);
    // On a linear axis the decade count is left as it was; TABLE_VIEW_LO becomes the log of the
    // view's left edge on a log axis, else its linear left edge, for place_x and range_labels.
    T.TABLE_X_DECADES = log_x ? S.X_DECADES : T.TABLE_X_DECADES;
    T.TABLE_VIEW_LO = log_x ? S.X_VIEW_SPAN : S.X_VIEW_LO;
    range_labels(log_x);

    // The left axis sets TABLE_Y_SPAN and TABLE_Y_ORIGIN, which place the first curve.
    draw_table_y_axis(G, y_axis_table_marks(T.TABLE_Y1_MIN, T.TABLE_Y1_MAX, f.bottom, f.top, true, G.w, labels,
                                            S.TABLE_Y_SPAN, S.TABLE_Y_ORIGIN),
                      f.left, false);
    if (!T.TWO_CURVES) {
        // With one curve the right axis repeats the first curve's marks; its span and origin go to
        // locals so the first curve's scale is kept.
        double span = 0.0, origin = 0.0;
        draw_table_y_axis(G, y_axis_table_marks(T.TABLE_Y1_MIN, T.TABLE_Y1_MAX, f.bottom, f.top, false, G.w, labels,
                                                span, origin),
                          f.right, true);
    }
    // Clipping to the frame cuts spline overshoot and samples beyond it; the wider clip is
    // restored for the second axis's labels.
    DC.set_clip(f.left, f.top, f.right, f.bottom);
    draw_spline(G, f, RIGHT, spline1, T.TABLE_Y1, S.TABLE_Y_ORIGIN, S.TABLE_Y_SPAN);
    draw_points(G, f, T.TABLE_Y1, S.TABLE_Y_ORIGIN, S.TABLE_Y_SPAN, DIAMOND);
    DC.set_clip(LEFT + 1, TOP + 1, RIGHT - 1, BOTTOM);
    if (T.TWO_CURVES) {
        // The second curve, its right axis and its own scale are drawn in colour 3.
        DC.set_pen(setting_colour(3), G.w);
        draw_table_y_axis(G, y_axis_table_marks(T.TABLE_Y2_MIN, T.TABLE_Y2_MAX, f.bottom, f.top, true, G.w, labels,
                                                S.TABLE_Y2_SPAN, S.TABLE_Y2_ORIGIN),
                          f.right, true);
        DC.set_clip(f.left, f.top, f.right, f.bottom);
        draw_spline(G, f, RIGHT, spline2, T.TABLE_Y2, S.TABLE_Y2_ORIGIN, S.TABLE_Y2_SPAN);
        draw_points(G, f, T.TABLE_Y2, S.TABLE_Y2_ORIGIN, S.TABLE_Y2_SPAN, SQUARE);
        DC.set_clip(LEFT + 1, TOP + 1, RIGHT - 1, BOTTOM);
    }
    G.frame = f;
    draw_zoom_selection(G);
    DC.set_pen(setting_colour(0), 1);
    DC.clear_clip();
}

void DRAW_TABLE() {
    auto* pane = dynamic_cast<DrawingPane*>(DLG(TABLES_PAGE).control(PANE));
    if (pane == nullptr || pane->image().isNull()) return;
    QImage& image = pane->image();
    {
        auto dc = image_device(image);
        // The background leaves a 1-pixel edge, and PLOT_TABLE gets the whole image with TOP 0 and
        // BOTTOM the image height.
        dc->fill_rect(1, 1, image.width() - 1, image.height() - 1, LIGHT_GREY);
        PLOT_TABLE(*dc, SCREEN_SIZE, 0, image.height(), image.width(), 0, false);
        dc->finish();
    }
    // The device's block has ended, so painting is finished before the pane repaints.
    pane->update();
}

void AUTO_XSCALE_TABLE() {
    const TableGraph& T = TABLE_GRAPH;
    // Only the table drawn is held; another one is fitted when first drawn.
    if (PAGE_FLAGS.SELECTED_TABLE <= 0 || GRAPH_VIEW_STATE.DRAWN_TABLE != PAGE_FLAGS.SELECTED_TABLE ||
        T.TABLE_N_POINTS <= 0)
        return;
    Dialog& page = DLG(TABLES_PAGE);
    // A log axis keeps its bars as they are.
    if (page.get_flag(X_LOG_CHECK).value_or(false)) return;
    const double xmin = T.TABLE_X(1), xmax = T.TABLE_X(T.TABLE_N_POINTS);
    // Against the full range the drawing will use, so the view really fits.
    GraphViewState& S = GRAPH_VIEW_STATE;
    // The full range from the table's first and last x is set in S before the view is fitted to
    // it.
    table_full_x_range(S, xmin, xmax);
    const AutoView view = auto_view(xmin, xmax, S.X_FULL_LO, S.X_FULL_SPAN);
    ProgramChange quiet(page);
    // The page step is set before the scroll position and zoom.
    page.set_int(SCROLL_BAR, view.page, Index::PageStep);
    page.set_int(SCROLL_BAR, view.scroll);
    page.set_int(ZOOM_BAR, view.zoom);
}

}  // namespace velkaspor
