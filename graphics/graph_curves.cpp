// The curves of a graph: legends, pens, plot-expression lines with their
// start arrows and markers, data-file points; the marker shapes and the
// arrow.
#include <algorithm>
#include <array>
#include <cmath>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "plotdata/data_file.h"
#include "graphics/graph_drawing.h"
#include "graphics/graph_drawing_parts.h"
#include "plotdata/loaded_data_file.h"
#include "output/plot_table.h"
#include "shell/fonts.h"
#include "shell/messages.h"
#include "shell/shell_state.h"

namespace velkaspor {
namespace {

// On a log x axis, x values below this are raised to it, so a zero or negative x still maps to a
// position.
constexpr double LOG_FLOOR = 1e-20;
constexpr int START_NEAR = 3;  // a first step shorter than this gives no direction
constexpr int START_FAR = 5;   // the point that gives it instead is this far away

// dx and dy are in graph units; PLOT_MARK multiplies them by GRAPH_UNIT.
struct Move {
    int pen;  // 0 move, 1 draw
    int dx, dy;
};
using Shape = std::array<Move, 9>;

// Drawing units from the marker's centre, y downward; (0, 0) ends a shape.
constexpr std::array<Shape, 16> MARKER_SHAPES = {{
    {{{0, 0, 3}, {1, 3, 0}, {1, 0, -3}, {1, -3, 0}, {1, 0, 3}}},
    {{{0, 0, 3}, {1, 2, -2}, {1, -2, -2}, {1, 0, 3}}},
    {{{0, 2, 2}, {1, 2, -2}, {1, -2, -2}, {1, -2, 2}, {1, 2, 2}}},
    {{{0, 2, 2}, {1, -2, 2}, {1, 0, -3}, {1, 2, 2}}},
    {{{0, 1, 2}, {1, 2, 1}, {1, 2, -1}, {1, 1, -2}, {1, -1, -2}, {1, -2, -1}, {1, -2, 1}, {1, -1, 2}, {1, 1, 2}}},
    {{{0, 0, -3}, {1, 2, 3}, {1, -3, -1}, {1, 3, -1}, {1, -2, 3}, {1, 0, -3}}},
    {{{0, 0, 4}, {1, 0, -5}, {0, 4, 0}, {1, -5, 0}}},
    {{{0, 3, 3}, {1, -4, -4}, {0, 3, -3}, {1, -4, 4}}},
    {{{0, 0, 5}, {1, 5, 0}, {1, 0, -5}, {1, -5, 0}, {1, 0, 5}}},
    {{{0, 0, 4}, {1, 4, -4}, {1, -4, -4}, {1, 0, 4}}},
    {{{0, 3, 3}, {1, 3, -3}, {1, -3, -3}, {1, -3, 3}, {1, 3, 3}}},
    {{{0, 4, 3}, {1, -4, 3}, {1, 0, -5}, {1, 4, 3}}},
    {{{0, 2, 4}, {1, 4, 2}, {1, 4, -2}, {1, 2, -4}, {1, -2, -4}, {1, -4, -2}, {1, -4, 2}, {1, -2, 4}, {1, 2, 4}}},
    {{{0, 0, -4}, {1, 3, 4}, {1, -4, -1}, {1, 4, -1}, {1, -3, 4}, {1, 0, -4}}},
    {{{0, 0, 5}, {1, 0, -6}, {0, 5, 0}, {1, -6, 0}}},
    {{{0, 4, 4}, {1, -5, -5}, {0, 4, -4}, {1, -5, 5}}},
}};

struct Point {
    int x = 0;
    int y = 0;
};

// Where the marks of one curve go: about one step apart along x.
struct MarkTrack {
    int next = 0;
    int previous = 0;
    int step = 1;
    // A mark is due when x lies outside the open window (previous, next); the window then moves by
    // whole steps until x is inside it, so a curve that turns back in x is marked as well. Example
    // with step 100 and next = previous = 50: x = 50 marks and leaves the window at (−50, 150); x
    // = 120 gets no mark; x = 160 marks and moves the window to (150, 250).
    bool due(int x) {
        const bool mark = x >= next || x <= previous;
        while (x >= next) {
            next += step;
            previous = next - step;
        }
        while (x <= previous) {
            next = previous + step;
            previous -= step;
        }
        return mark;
    }
};

class CurveDrawer {
public:
    CurveDrawer(GraphDrawing& g) : G(g), S(GRAPH_VIEW_STATE) {}

    bool draw_all();

private:
    bool draw_curve(int i, bool& previous_expression);
    void legend(int i, const SeriesName& c, int k);
    void data_points(int i, const SeriesName& c);
    bool expression_curve(int i, int k);
    Point place(double x, double y) const;
    Point start_point(double x, double y) const;
    void start_arrow(const Point& start, int k, const Point& first);

    GraphDrawing& G;
    GraphViewState& S;
    MarkTrack track_;
};

Point CurveDrawer::place(double x, double y) const {
    const PlotFrame& f = G.frame;
    Point p;
    // On a log y axis, a y of 0 or less, or a NaN, goes to the bottom edge instead of being
    // mapped.
    p.y = S.GRAPH_YLOG && !(y > 0.0) ? f.bottom : graph_y(S, f, y);
    p.x = graph_x(S, f, S.GRAPH_XLOG ? std::max(x, LOG_FLOOR) : x);
    return p;
}

Point CurveDrawer::start_point(double x, double y) const {
    Point p = place(x, y);
    // On a log x axis, the start lies on the left frame edge unless TSTART is positive.
    if (S.GRAPH_XLOG) p.x = CASE_PARAMETERS.TSTART > 0.0 ? graph_x(S, G.frame, std::max(x, LOG_FLOOR)) : G.frame.left;
    return p;
}

void CurveDrawer::legend(int i, const SeriesName& c, int k) {
    const std::string& name = S.PLOT_NAMES[static_cast<size_t>(i)];
    // The name is cut to 12 characters. For a plot expression, the whole slot-list line starting
    // with "name:" replaces it, cut to 40; the last matching line wins. Anything from '!' on is
    // then dropped.
    std::string text = cut(name, 12);
    if (c.kind == SeriesName::Expression) {
        const SlotLists& L = SLOT_LISTS;
        const std::string key = trim(name) + ":";
        for (int n = 1; n <= L.PE_LIST_CAPACITY; ++n)
            if (L.PE_LIST(n).rfind(key, 0) == 0) text = cut(L.PE_LIST(n), 40);
    }
    text = text.substr(0, text.find('!'));
    int x = G.legend_x, y = G.legend_y - G.legend_h / 2;
    PRINT_RIGHT(G.dc, x, y, text);
    const int w = G.w;
    if (c.kind == SeriesName::Expression) {
        G.dc.move_to(G.legend_x + 10 * w, G.legend_y);
        G.dc.line_to(G.frame.right - 10 * w, G.legend_y);
        if (G.options.MARK)
            PLOT_MARK(G.dc, G.legend_x + w * (15 + 5 * ((std::max(k, 1) - 1) % G.curves)), G.legend_y, i);
    } else {
        // Data-file curves use shape i + 8, which for i up to 8 differs from the shape i used by
        // expression curves.
        PLOT_MARK(G.dc, G.legend_x + 10 * w, G.legend_y, i + 8);
    }
    // Each legend entry takes 20 units downward.
    G.legend_y += 20 * w;
}

void CurveDrawer::data_points(int i, const SeriesName& c) {
    const FArray2<double>& v = LOADED_DATA_FILE.DF_VALUES;
    // The x column is the data-file column when the x axis is a data file; otherwise it is column
    // 1 of the loaded file.
    const int x_column = G.x.kind == SeriesName::DataFile ? G.x.column : 1;
    if (!v.allocated()) return;
    for (int r = v.lbound2(); r <= v.ubound2(); ++r) {
        // Rows with a column out of range, a value of 0 or less on a log axis, or a value that is
        // not finite are skipped; the remaining points are still drawn.
        if (!v.in_range(x_column, r) || !v.in_range(c.column, r)) continue;
        const double x = v(x_column, r), y = v(c.column, r);
        if ((S.GRAPH_XLOG && !(x > 0.0)) || (S.GRAPH_YLOG && !(y > 0.0))) continue;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        PLOT_MARK(G.dc, graph_x(S, G.frame, x), graph_y(S, G.frame, y), i + 8);
    }
}

// The direction of the curve's start, from the first point or, when that is
// too near, from the first point far enough away.
void CurveDrawer::start_arrow(const Point& start, int k, const Point& first) {
    const FArray2<double>& data = CASE_ARRAYS.GRAPH_DATA;
    Point to = first;
    // Example: if the first point is within 2 units of the start both ways, rows from 2 on are
    // searched for one at least 5 units away on either axis; if none is found, the last stored row
    // gives the direction.
    if (std::abs(first.x - start.x) < START_NEAR && std::abs(first.y - start.y) < START_NEAR) {
        for (int r = 2; r <= CASE_PARAMETERS.N_STORED_POINTS; ++r) {
            to = place(data(r, G.x_column), data(r, k));
            if (std::abs(to.x - start.x) >= START_FAR || std::abs(to.y - start.y) >= START_FAR) break;
        }
    }
    // A time x axis gets no arrow.
    if (G.x.kind != SeriesName::Time)
        ARROW(G.dc, start.x, start.y, static_cast<float>(to.x - start.x), static_cast<float>(to.y - start.y), G.SIZE);
}

bool CurveDrawer::expression_curve(int i, int k) {
    const FArray2<double>& data = CASE_ARRAYS.GRAPH_DATA;
    const int n = CASE_PARAMETERS.N_STORED_POINTS;
    // Row 0 of GRAPH_DATA is the start; rows 1 to N_STORED_POINTS form the curve.
    const Point start = start_point(data(0, G.x_column), data(0, k));
    G.dc.move_to(start.x, start.y);
    if (G.x.kind != SeriesName::Time) PLOT_MARK(G.dc, start.x, start.y, i);
    // Pass 1 draws the line; pass 2, only with MARK, goes over the same points again and places
    // marks wherever track_ says one is due.
    const int passes = G.options.MARK ? 2 : 1;
    Point last = start;
    for (int pass = 1; pass <= passes; ++pass) {
        for (int r = 1; r <= n; ++r) {
            const double y = data(r, k);
            // A value that is no number ends the curve where it went off.
            if (std::isnan(y) || std::isnan(data(r, G.x_column))) {
                int x = last.x, yy = last.y;
                PRINT_C(G.dc, x, yy, "going to infinity");
                return true;
            }
            const Point p = place(data(r, G.x_column), y);
            if (pass == 1) {
                if (r == 1) {
                    // The arrow moves the pen, so the pen goes back to the start before the first
                    // segment.
                    start_arrow(start, k, p);
                    G.dc.move_to(start.x, start.y);
                }
                G.dc.line_to(p.x, p.y);
            } else if (track_.due(p.x)) {
                PLOT_MARK(G.dc, p.x, p.y, i);
            }
            last = p;
        }
    }
    return true;
}

bool CurveDrawer::draw_curve(int i, bool& previous_expression) {
    const std::string& name = S.PLOT_NAMES[static_cast<size_t>(i)];
    const SeriesName c = parse_series_name(name, false);
    const bool data_file = c.kind == SeriesName::DataFile;
    // A data-file curve that directly follows an expression curve keeps that curve's pen and text
    // colour instead of taking its own setting.
    const bool beside_model = data_file && previous_expression;
    previous_expression = !data_file;
    // With a single curve, the colour-0 pen set by PLOT_GRAPH stays.
    if (G.curves > 1 && !beside_model) {
        const Colour colour = static_cast<Colour>(SETTINGS.CURVE_COLOURS[static_cast<size_t>(i)]);
        G.dc.set_pen(colour, G.pen_width, curve_line_type(SETTINGS.CURVE_LINE_TYPES[static_cast<size_t>(i)]));
        G.dc.set_text_colour(colour);
    }
    // Curves start their marks at different offsets.
    const int offset = G.frame.left + 4 * i * G.w;
    // Example: a frame 800 wide with SIZE 400 gives trunc(800 / 200) = 4, so with w = 10 the mark
    // step is 40.
    const int spacing = static_cast<int>(std::trunc((G.frame.right - G.frame.left) / (0.5 * G.SIZE)));
    track_.step = std::max(1, G.w * spacing);
    track_.next = G.options.MARK ? offset : G.frame.right + static_cast<int>(std::trunc(2.5 * G.SIZE));
    track_.previous = G.options.MARK ? offset : G.frame.left - static_cast<int>(std::trunc(2.5 * G.SIZE));
    if (data_file) {
        if (!load_graph_data_file(c.number)) {
            graph_message(G, "No graphics data available", "Analyze with Plot Expressions or Experimental data");
            S.GRAPH_UNAVAILABLE = true;
            return false;
        }
        legend(i, c, 0);
        data_points(i, c);
        return true;
    }
    const int k = graph_data_column(name);
    // A column of 0, or a table with fewer stored rows, shows "The setup has changed"; false stops
    // draw_all before the later curves.
    if (k <= 0 || !CASE_ARRAYS.GRAPH_DATA.in_range(CASE_PARAMETERS.N_STORED_POINTS, k)) {
        graph_message(G, "The setup has changed", "Analyze again");
        return false;
    }
    legend(i, c, k);
    return expression_curve(i, k);
}

bool CurveDrawer::draw_all() {
    bool previous_expression = false;
    for (int i = 1; i <= G.curves; ++i)
        if (!draw_curve(i, previous_expression)) return false;
    return true;
}

}  // namespace

bool load_graph_data_file(int N) {
    const SlotLists& L = SLOT_LISTS;
    // A slot counts as known when it is in range and labelled; for an unknown slot, "DFn" stands
    // in the warning instead of a file name.
    const bool known = N >= 1 && N <= L.DF_LIST_CAPACITY && !is_blank(L.DF_LABELS(N));
    const std::string file = known ? trim(L.DF_FILES(N)) : "DF" + std::to_string(N);
    // A file with the same name as the one already loaded is not loaded again.
    if (known && !file.empty() && LOADED_DATA_FILE.LOADED_DF_FILE == file) return true;
    std::string reason;
    // reason keeps LOAD_DF's last message and is added to the warning after a "\r".
    if (known && LOAD_DF(file, L.DF_HEADERS(N), L.DF_NCOLS(N), L.DF_NROWS(N),
                         [&reason](const std::string& text) { reason = text; }))
        return true;
    WARN("Unable to load datafile: " + file + (reason.empty() ? "" : "\r" + reason));
    return false;
}

// Returns the plot-table column of name only when the expression computed for that column still
// equals the current meaning of the slot's plot expression. It returns 0 when GRAPH_DATA is not
// allocated, when the name is not a plot expression, or when the expression has changed since the
// analysis.
int graph_data_column(std::string_view name) {
    if (!CASE_ARRAYS.GRAPH_DATA.allocated()) return 0;
    const int k = plot_table_column(PLOT_TABLE_HEADER, name);
    if (k <= 0 || static_cast<size_t>(k) > PLOT_TABLE_EXPRESSIONS.size()) return 0;
    const SeriesName c = parse_series_name(name, false);
    const SlotLists& L = SLOT_LISTS;
    if (c.kind != SeriesName::Expression || !L.PE_LIST.in_range(c.number) || c.number > L.PE_LIST_CAPACITY) return 0;
    const std::string& computed = PLOT_TABLE_EXPRESSIONS[static_cast<size_t>(k - 1)];
    return !computed.empty() && plot_expression_meaning(L.PE_LIST(c.number)) == computed ? k : 0;
}

bool draw_curves(GraphDrawing& G) { return CurveDrawer(G).draw_all(); }

void PLOT_MARK(DrawDevice& DC, int X, int Y, int SHAPE) {
    const int w = GRAPH_VIEW_STATE.GRAPH_UNIT;
    // SHAPE wraps into 0 to 15: shapes 1 and 17 both give index 0, and shape 0 gives 15.
    const int s = ((SHAPE - 1) % 16 + 16) % 16;
    for (const Move& m : MARKER_SHAPES[static_cast<size_t>(s)]) {
        // A zero move ends the shape; shapes with fewer than nine moves are padded with
        // zero-initialised moves.
        if (m.dx == 0 && m.dy == 0) break;
        if (m.pen == 0) DC.move_to(X + m.dx * w, Y + m.dy * w);
        else DC.line_to(X + m.dx * w, Y + m.dy * w);
    }
    // The pen goes back to the centre so that a following line_to continues from the point.
    DC.move_to(X, Y);
}

void ARROW(DrawDevice& DC, int X0, int Y0, float DX, float DY, float SIZE) {
    if (DX == 0.0f && DY == 0.0f) return;
    // f scales (DX, DY) to length SIZE. The tip is at SIZE from the start, the base of the head at
    // two thirds of that, and the barbs sit SIZE/10 to either side. Example at (0, 0) with DX = 3,
    // DY = 4 and SIZE = 10: f = 2, the tip is (6, 8) and the barbs are (3, 6) and (5, 5).
    const float f = SIZE / std::sqrt(DX * DX + DY * DY);
    const float tip_x = X0 + f * DX, tip_y = Y0 + f * DY;
    const float base_x = X0 + f / 1.5f * DX, base_y = Y0 + f / 1.5f * DY;
    const float g = f / 10.0f;
    const int tx = static_cast<int>(std::lround(tip_x)), ty = static_cast<int>(std::lround(tip_y));
    const int b1x = static_cast<int>(std::lround(base_x - g * DY)), b1y = static_cast<int>(std::lround(base_y + g * DX));
    const int b2x = static_cast<int>(std::lround(base_x + g * DY)), b2y = static_cast<int>(std::lround(base_y - g * DX));
    DC.move_to(tx, ty);
    DC.line_to(b1x, b1y);
    DC.move_to(tx, ty);
    DC.line_to(b2x, b2y);
    DC.move_to(tx, ty);
    // The shaft runs from the tip back to the start; a zero direction drew nothing at all.
    DC.line_to(X0, Y0);
}

}  // namespace velkaspor
