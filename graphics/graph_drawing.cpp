/*
 * Draws one graph of the case into a rectangle for screen or print. PLOT_GRAPH derives the graph
 * unit, the pens, the font and the plot frame from SIZE and the rectangle, then splits the current
 * plot command into names and options, which are kept in GRAPH_VIEW_STATE. draw_command then
 * checks the data, writes header and axis titles, finds the x and y ranges, draws both axes, job
 * marks, the curves (through draw_curves) and comparison results. It also shows or hides buttons
 * of the main dialog and the output page. Each stage that finds no usable data writes a two-line
 * message in place of the graph, hides the x-axis controls and stops.
 */
#include "graphics/graph_drawing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/slot_lists.h"
#include "plotdata/axes.h"
#include "graphics/graph_drawing_parts.h"
#include "plotdata/loaded_data_file.h"
#include "plotdata/plot_command.h"
#include "plotdata/scales.h"
#include "output/plot_table.h"
#include "shell/fonts.h"
#include "shell/hooks.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int MAIN_DIALOG = 101;
constexpr int OUTPUT_PAGE = 112;
constexpr int SCROLL_BAR = 1262, ZOOM_BAR = 1263, RANGE_LEFT = 1267, RANGE_RIGHT = 1266, AUTO_BUTTON = 1410;
constexpr int LEFT_POWER = 1468, RIGHT_POWER = 1467;
constexpr int COLOURS_BUTTON = 1537, PREV_BUTTON = 1152, NEXT_BUTTON = 1153, REFRESH_BUTTON = 1073;
constexpr Colour WHITE = rgb(255, 255, 255);
// The time axis always ends at least here, so a TEND of 0 still gives a range of non-zero width.
constexpr double TIME_FLOOR = 1e-10;              // the time axis reaches at least this far
constexpr double SAME_X = 1.000000013351432e-10;  // least width of a plot-expression x range

Colour colour0() { return static_cast<Colour>(SETTINGS.CURVE_COLOURS[0]); }

// Minor ticks point into the frame on both sides. Major ticks on the labelled side run across to
// OTHER_X when GRID is set. The other side draws 8-unit major ticks only without a grid. Labels
// are printed 5 units left of X and 10 units above the mark.
void draw_y_axis(GraphDrawing& G, const std::vector<AxisMark>& marks, int X, bool LABELS, bool GRID, int OTHER_X) {
    DrawDevice& dc = G.dc;
    for (const AxisMark& m : marks) {
        if (m.line && m.minor) {
            dc.move_to(X, m.pos);
            dc.line_to(LABELS ? X + m.length : X - m.length, m.pos);
        } else if (m.line && LABELS) {
            dc.move_to(X, m.pos);
            dc.line_to(GRID ? OTHER_X : X + m.length, m.pos);
        } else if (m.line && !GRID) {
            dc.move_to(X, m.pos);
            dc.line_to(X - 8 * G.w, m.pos);
        }
        if (m.label.empty()) continue;
        int x = X - 5 * G.w, y = m.pos - 10 * G.w;
        PRINT_RIGHT(dc, x, y, m.label);
    }
}

// The x range of the graph's data; false when the drawing must end.
bool x_range(GraphDrawing& G, double& xmin, double& xmax) {
    const CaseParameters& P = CASE_PARAMETERS;
    const FArray2<double>& data = CASE_ARRAYS.GRAPH_DATA;
    switch (G.x.kind) {
        case SeriesName::Time:
            // On a time axis only xmin comes from the data (0 when no range is found); xmax is
            // always TEND, raised to TIME_FLOOR when needed.
            if (!column_range(data, 0, 2, P.N_STORED_POINTS, xmin, xmax)) xmin = 0.0;
            xmax = std::max(P.TEND, TIME_FLOOR);
            return true;
        case SeriesName::Expression:
            if (!column_range(data, G.x_column, 2, P.N_STORED_POINTS, xmin, xmax)) xmin = xmax = 0.0;
            // Example: when every x equals 5, xmax becomes 5 + SAME_X, so the scale never has zero
            // width.
            if (xmax < xmin + SAME_X) xmax = xmin + SAME_X;
            return true;
        default:
            // For a data-file x, a failed load ends the drawing after the warning from
            // load_graph_data_file.
            if (!load_graph_data_file(G.x.number)) return false;
            if (!data_file_range(LOADED_DATA_FILE.DF_VALUES, G.x.column, G.options.XLOG, xmin, xmax)) xmin = xmax = 0.0;
            return true;
    }
}

// The y range over all curves; false after a data file could not be loaded.
bool y_range(GraphDrawing& G, double& ymin, double& ymax) {
    // The curve ranges are merged: [0, 2] and [−1, 1] give [−1, 2]. When no curve has a range,
    // both ends are 0. A data-file load failure returns false at once.
    bool any = false;
    for (int i = 1; i <= G.curves; ++i) {
        const SeriesName c = parse_series_name(GRAPH_VIEW_STATE.PLOT_NAMES[static_cast<size_t>(i)], false);
        double lo = 0.0, hi = 0.0;
        bool found = false;
        if (c.kind == SeriesName::DataFile) {
            if (!load_graph_data_file(c.number)) return false;
            found = data_file_range(LOADED_DATA_FILE.DF_VALUES, c.column, G.options.YLOG, lo, hi);
        } else {
            // A curve the data cannot draw takes no part in the scale.
            const int k = graph_data_column(GRAPH_VIEW_STATE.PLOT_NAMES[static_cast<size_t>(i)]);
            found = k > 0 && column_range(CASE_ARRAYS.GRAPH_DATA, k, 2, CASE_PARAMETERS.N_STORED_POINTS, lo, hi);
        }
        if (!found) continue;
        ymin = any ? std::min(ymin, lo) : lo;
        ymax = any ? std::max(ymax, hi) : hi;
        any = true;
    }
    if (!any) ymin = ymax = 0.0;
    return true;
}

void draw_axes(GraphDrawing& G, double xmin, double xmax, double ymin, double ymax, int scroll, double F) {
    GraphViewState& S = GRAPH_VIEW_STATE;
    const PlotFrame& f = G.frame;
    const PlotOptions& o = G.options;
    auto labels = [](double v, std::string_view format) { return axis_label_text(v, format); };
    draw_y_axis(G, y_axis_marks(S, o.YLOG, ymin, ymax, f.bottom, f.top, true, G.w, labels), f.left, true, o.GRID,
                f.right);
    draw_y_axis(G, y_axis_marks(S, o.YLOG, ymin, ymax, f.bottom, f.top, false, G.w, labels), f.right, false, false,
                f.left);
    // Units per y value, handed to the x marks for the UNISCALE option.
    const double yscale = (f.bottom - f.top) / S.Y_SPAN;
    double a = 0.0, b = 0.0, step = 0.0;
    int n = 0;
    LISCAL(xmin, xmax, a, b, step, n);
    S.X_STEP = step;
    if (!o.XLOG) {
        // On a linear axis, a moves down a step when xmin is negative and lies within half a step
        // of a, and b moves up a step when xmax lies within half a step of b. Example: xmin =
        // −0.9, a = −1, step = 1 gives a = −2. X_FULL_SPAN is set only here.
        if (xmin < 0.0 && xmin - a < step / 2.0) a -= step;
        if (b - xmax < step / 2.0) b += step;
        S.X_FULL_SPAN = b - a;
    }
    S.X_FULL_LO = a;
    S.X_FULL_HI = b;
    double px = 0.0;
    // Measures text in the current font; x_axis_marks uses it as its label width measure.
    auto width = [&G](std::string_view t) { return G.dc.text_extent(t).width; };
    draw_x_axis(G,
                x_axis_marks(S, o.XLOG, xmin, xmax, f.left, f.right, true, scroll, F, n, yscale, o.UNISCALE, px, G.w,
                             labels, width),
                f.bottom, true, o.GRID, f.top);
    draw_x_axis(G,
                x_axis_marks(S, o.XLOG, xmin, xmax, f.left, f.right, false, scroll, F, n, yscale, o.UNISCALE, px, G.w,
                             labels, width),
                f.top, false, false, f.bottom);
}

void header_lines(GraphDrawing& G, int TOP) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    // The title is the first ident line cut to 100 characters, or "unnamed" when there is none.
    const std::string title = P.N_IDENT_LINES > 0 && A.IDENT_LINES.in_range(1) ? cut(A.IDENT_LINES(1), 100) : "unnamed";
    const int y0 = TOP + static_cast<int>(std::trunc(1.3 * G.SIZE)) / 2 + 4 * G.w;
    const int h = FONT_STATE.FONT_LINE_HEIGHT;
    const std::string path_line = graph_case_line();
    int x = G.centre_x, y = y0;
    // A blank title leaves the file-and-date line alone at y0; otherwise that line moves one line
    // up and the title takes y0. The current plot command always goes one line below y0.
    if (is_blank(title)) {
        PRINT_C(G.dc, x, y, path_line);
    } else {
        y = y0 - h;
        PRINT_C(G.dc, x, y, path_line);
        x = G.centre_x, y = y0;
        PRINT_C(G.dc, x, y, title);
    }
    x = G.centre_x, y = y0 + h;
    PRINT_C(G.dc, x, y, trim(A.PLOT_LINES(GRAPH_STATE.CURRENT_PLOT)));
}

void axis_titles(GraphDrawing& G, const std::string& x_title, bool any_expression, bool any_data) {
    const PlotItems& names = GRAPH_VIEW_STATE.PLOT_NAMES;
    // One curve uses its own name; several curves use a title that names the kinds present.
    std::string y_title = G.curves == 1 ? trim(names[1])
                          : any_expression && any_data ? "Plot expression / Data"
                          : any_expression             ? "Plot expression"
                                                       : "Data";
    // The y title is written in a font turned by 90; the angle then goes back to 0 for the x
    // title.
    SELECTRELATIVEFONT(G.dc, 0.0f, "N", 90);
    int x = static_cast<int>(std::trunc(G.frame.left - 2.0 * G.SIZE)), y = G.centre_y;
    PRINT_VERTICAL(G.dc, x, y, y_title);
    SELECTRELATIVEFONT(G.dc, 0.0f, "N", 0);
    x = G.centre_x;
    y = G.frame.bottom + 36 * G.w;
    PRINT_C(G.dc, x, y, x_title);
}

// The x title of a plot-expression x: its whole line of the slot list.
std::string expression_line(int number) {
    const SlotLists& S = SLOT_LISTS;
    if (number < 1 || number > S.PE_LIST_CAPACITY) return {};
    return trim(S.PE_LIST(number));
}

void comparison_results(GraphDrawing& G) {
    const CaseParameters& P = CASE_PARAMETERS;
    const CaseArrays& A = CASE_ARRAYS;
    // Nothing is written without SSD results or SSD commands.
    if (!A.SSD_RESULTS.allocated() || P.N_SSD_COMMANDS <= 0) return;
    const PlotFrame& f = G.frame;
    G.dc.set_text_colour(colour0());
    // In drawing units: on a printed page the line stood on the x labels.
    const int w = G.w;
    // A white band 4 to 20 units above the bottom edge is cleared before the results are written
    // on it.
    G.dc.fill_rect(f.left + 20 * w, f.bottom - 20 * w, f.right - 20 * w, f.bottom - 4 * w, WHITE);
    int x = f.left + 20 * w, y = f.bottom - 20 * w;
    for (int j = 1; j <= P.N_SSD_COMMANDS && A.SSD_LINES.in_range(j) && A.SSD_RESULTS.in_range(j); ++j) {
        // The first line is cut to 100 characters; later lines are cut to 93 and get a 7-character
        // "   -   " in front, also 100 in all. Anything from '!' on is dropped before " = " and
        // the result.
        std::string line = cut(A.SSD_LINES(j), j == 1 ? 100 : 93);
        line = line.substr(0, line.find('!'));
        const std::string text = (j == 1 ? "" : "   -   ") + line + " = " + edit::ES(A.SSD_RESULTS(j), 14, 7);
        PRINT_LEFT(G.dc, x, y, text);
    }
}

void job_marks(GraphDrawing& G) {
    const GraphJobSteps job = GRAPH_JOB_STEPS();
    if (!job.JOB_MODE || G.x.kind != SeriesName::Time) return;
    G.dc.set_pen(colour0(), 1, LineType::Dots);
    float t = 0.0f;
    for (int c = 1; c <= job.JOB_CYCLES; ++c)
        for (double d : job.JOB_DURATION) {
            t += static_cast<float>(d);
            // On a log x axis a time of 0 or less gets no tick.
            if (GRAPH_VIEW_STATE.GRAPH_XLOG && !(t > 0.0f)) continue;
            const int x = graph_x(GRAPH_VIEW_STATE, G.frame, t);
            G.dc.move_to(x, G.frame.bottom);
            G.dc.line_to(x, G.frame.bottom - 20 * G.w);
        }
    // The solid pen of curve width comes back for what follows.
    G.dc.set_pen(colour0(), G.pen_width);
}

// A graph page that shows a message instead of a graph has no x axis: the
// range, scroll, zoom and Auto of the graph drawn before (the limits of the
// last run after a stopped one) go. Drawing a graph shows them again.
void no_x_axis() {
    Dialog& page = DLG(OUTPUT_PAGE);
    for (int id : {RANGE_LEFT, RANGE_RIGHT, LEFT_POWER, RIGHT_POWER, SCROLL_BAR, ZOOM_BAR, AUTO_BUTTON})
        page.set_flag(id, false, Index::Visible);
}

void set_range_labels() {
    const GraphViewState& S = GRAPH_VIEW_STATE;
    Dialog& page = DLG(OUTPUT_PAGE);
    // On a log x axis, the labels show X_VIEW_SPAN and X_VIEW_SPAN + X_DECADES instead of the low
    // end and the low end plus the span.
    const double left = S.GRAPH_XLOG ? S.X_VIEW_SPAN : S.X_VIEW_LO;
    const double right = S.GRAPH_XLOG ? S.X_VIEW_SPAN + S.X_DECADES : S.X_VIEW_LO + S.X_VIEW_SPAN;
    DLGSETREAL8(page, RANGE_LEFT, "(es13.5)", left);
    DLGSETREAL8(page, RANGE_RIGHT, "(es13.5)", right);
}


// Steps 4 on: everything of a graph after the command has been split.
void draw_command(GraphDrawing& G, int LEFT, int BOTTOM, int RIGHT, int TOP, bool PRINTING, int scroll, double F) {
    const CaseParameters& P = CASE_PARAMETERS;
    GraphViewState& S = GRAPH_VIEW_STATE;
    const PlotItems& names = S.PLOT_NAMES;
    // The x name is cut to 12 characters before it is parsed.
    G.x = parse_series_name(cut(names[0], 12), true);
    std::string x_title = trim(names[0]);
    if (G.x.kind == SeriesName::Time || G.x.kind == SeriesName::Expression || G.x.kind == SeriesName::Other) {
        // No axis titles either ("???" and "Data" stood over an empty page).
        if (!CASE_ARRAYS.GRAPH_DATA.allocated() || P.N_PLOT_EXPRESSIONS <= 0) {
            graph_message(G, "No graphics data available", "Analyze with Plot Expressions or Experimental data");
            no_x_axis();
            S.GRAPH_UNAVAILABLE = true;
            return;
        }
        // An expression x takes its column only while the analysed expression still matches; time
        // and other x names are looked up in the plot-table header.
        G.x_column = G.x.kind == SeriesName::Expression ? graph_data_column(cut(names[0], 12))
                                                         : plot_table_column(PLOT_TABLE_HEADER, cut(names[0], 12));
        // All three kinds start with "Time (sec)"; an expression x replaces it later with its
        // slot-list line.
        x_title = "Time (sec)";
        if (P.N_STORED_POINTS < 2) {
            // A single point has no x range to read values off or zoom into.
            GRAPH_STATE.GRAPH_DEGENERATE = true;
            graph_message(G, "Only one data point generated",
                          "Increase Final Time of Simulation (Integration Param) and analyze again");
            no_x_axis();
            return;
        }
        if (G.x.kind == SeriesName::Expression && G.x_column <= 0) {
            // No x axis can be drawn from data the x expression did not produce.
            graph_message(G, "The setup has changed", "Analyze again");
            no_x_axis();
            S.GRAPH_UNAVAILABLE = true;
            return;
        }
    }
    if (G.x.kind == SeriesName::Expression) x_title = expression_line(G.x.number);
    bool any_expression = false, any_data = false;
    // Curves are counted from names[1] for as long as each name starts with "DF" or "PE", up to
    // MAX_PLOT_CURVES; the first letter decides the kind.
    for (G.curves = 0; G.curves < MAX_PLOT_CURVES; ++G.curves) {
        const std::string& n = names[static_cast<size_t>(G.curves + 1)];
        if (n.rfind("DF", 0) != 0 && n.rfind("PE", 0) != 0) break;
        (n[0] == 'D' ? any_data : any_expression) = true;
    }
    header_lines(G, TOP);
    axis_titles(G, x_title, any_expression, any_data);
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    // When the data-file x cannot be loaded, the header and titles stay, with no frame or axes.
    if (!x_range(G, xmin, xmax)) return;
    const PlotFrame& f = G.frame;
    // The frame rectangle reaches one unit beyond the top, right and bottom edges of the plot
    // area.
    G.dc.rectangle(f.left, f.top - 1, f.right + 1, f.bottom + 1);
    if (!y_range(G, ymin, ymax)) {
        graph_message(G, "No graphics data available", "Analyze with Plot Expressions or Experimental data");
        no_x_axis();
        S.GRAPH_UNAVAILABLE = true;
        return;
    }
    draw_axes(G, xmin, xmax, ymin, ymax, scroll, F);
    set_range_labels();
    // The legend starts 1.75 SIZE left of the right edge and half a SIZE below the top.
    G.legend_x = static_cast<int>(std::trunc(f.right - 1.75 * G.SIZE));
    G.legend_y = static_cast<int>(std::trunc(f.top + 0.5 * G.SIZE));
    G.legend_h = G.dc.text_extent("ABC").height;
    // "Graph n" appears only on screen, and only when there is more than one plot command.
    if (P.N_PLOT_COMMANDS > 1 && !PRINTING) {
        int x = RIGHT - G.legend_h, y = TOP;
        PRINT_RIGHT(G.dc, x, y, "Graph " + std::to_string(GRAPH_STATE.CURRENT_PLOT));
    }
    Dialog& main = DLG(MAIN_DIALOG);
    main.set_flag(COLOURS_BUTTON, true, Index::Enabled);
    main.set_flag(PREV_BUTTON, GRAPH_STATE.CURRENT_PLOT > 1, Index::Enabled);
    main.set_flag(NEXT_BUTTON, GRAPH_STATE.CURRENT_PLOT < P.N_PLOT_COMMANDS, Index::Enabled);
    // Job marks and curves are clipped to the frame. The clip is removed before the comparison
    // results, and the whole rectangle is clipped after them.
    G.dc.set_clip(f.left, f.top, f.right, f.bottom);
    job_marks(G);
    const bool complete = draw_curves(G);
    G.dc.clear_clip();
    // An incomplete drawing leaves the button visibility and GRAPH_UNAVAILABLE as they were, and
    // draws no zoom selection.
    if (!complete) return;
    comparison_results(G);
    G.dc.set_clip(LEFT, TOP, RIGHT, BOTTOM);
    main.set_flag(COLOURS_BUTTON, P.N_PLOT_COMMANDS > 0, Index::Visible);
    main.set_flag(PREV_BUTTON, P.N_PLOT_COMMANDS > 1, Index::Visible);
    main.set_flag(NEXT_BUTTON, P.N_PLOT_COMMANDS > 1, Index::Visible);
    main.set_flag(REFRESH_BUTTON, P.N_PLOT_COMMANDS <= 1, Index::Visible);
    // GRAPH_UNAVAILABLE is cleared only after a complete drawing.
    S.GRAPH_UNAVAILABLE = false;
    draw_zoom_selection(G);
}

}  // namespace

std::string graph_case_line() {
    // The line is the user's case file, then the local time as two-digit day, a three-letter
    // month, four-digit year and hours:minutes.
    static const char* months[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t{};
    localtime_r(&now, &t);
    char date[32];
    std::snprintf(date, sizeof date, "%02d-%s-%04d %02d:%02d", t.tm_mday, months[t.tm_mon], t.tm_year + 1900, t.tm_hour,
                  t.tm_min);
    return trim(users_case_file()) + " " + date;
}

std::string axis_label_text(double v, std::string_view format) {
    // Labels are formatted 24 wide and trimmed.
    std::string text = trim(format_real(format, v, 24).value_or(std::string()));
    // A value too wide for a fixed-point label keeps its digits in a wider
    // field rather than showing asterisks.
    if (text.find('*') != std::string::npos) text = trim(edit::F(v, 24, 1));
    return text;
}

void draw_x_axis(GraphDrawing& G, const std::vector<AxisMark>& marks, int YPOS, bool LABELS, bool GRID, int TOP) {
    DrawDevice& dc = G.dc;
    for (const AxisMark& m : marks) {
        if (m.line && m.minor) {
            dc.move_to(m.pos, YPOS);
            dc.line_to(m.pos, LABELS ? YPOS - m.length : YPOS + m.length);
        } else if (m.line && LABELS) {
            dc.move_to(m.pos, YPOS);
            dc.line_to(m.pos, GRID ? TOP : YPOS - m.length);
        } else if (m.line && !GRID) {
            dc.move_to(m.pos, YPOS);
            dc.line_to(m.pos, YPOS + m.length);
        }
        if (m.label.empty()) continue;
        int x = m.pos, y = YPOS + 14 * G.w;
        PRINT_C(dc, x, y, m.label);
    }
}

void draw_zoom_selection(GraphDrawing& G) {
    const std::array<int, 4>& z = GRAPH_VIEW_STATE.ZOOM_SELECTION;
    // The selection is drawn only when its x ends lie more than 10 apart; each end becomes a
    // dotted line across the frame.
    if (std::abs(z[2] - z[0]) <= 10) return;
    G.dc.set_pen(rgb(0, 0, 0), G.pen_width, LineType::Dots);
    G.dc.no_brush();
    for (int x : {z[0], z[2]}) {
        G.dc.move_to(x, G.frame.bottom);
        G.dc.line_to(x, G.frame.top);
    }
}

void graph_message(GraphDrawing& G, const std::string& first, const std::string& second) {
    // The two lines are centred half a SIZE above and half a SIZE below the frame's centre.
    int x = G.centre_x, y = static_cast<int>(std::trunc(G.centre_y - 0.5 * G.SIZE));
    PRINT_C(G.dc, x, y, first);
    x = G.centre_x;
    y = static_cast<int>(std::trunc(G.centre_y + 0.5 * G.SIZE));
    PRINT_C(G.dc, x, y, second);
}

LineType curve_line_type(int setting) {
    // Any setting other than 2, 3 or 4 draws a full line.
    switch (setting) {
        case 2: return LineType::Dash;
        case 3: return LineType::Dots;
        case 4: return LineType::DashDot;
        default: return LineType::Full;
    }
}

void PLOT_GRAPH(DrawDevice& DC, float SIZE, int LEFT, int BOTTOM, int RIGHT, int TOP, bool PRINTING) {
    GraphViewState& S = GRAPH_VIEW_STATE;
    const CaseParameters& P = CASE_PARAMETERS;
    GraphDrawing G(DC);
    GRAPH_STATE.GRAPH_DEGENERATE = false;
    G.SIZE = SIZE;
    // Example: SIZE 400 gives w = 10; SIZE 30 gives 0.762, which truncates to 0 and becomes 1.
    G.w = std::max(1, static_cast<int>(SIZE * 0.0254f));
    S.GRAPH_UNIT = G.w;
    // "B/W print" draws every curve with a pen of width 1.
    G.pen_width = SETTINGS.CURVE_BW_PRINT ? 1 : G.w;
    DC.clear_clip();
    DC.set_text_colour(colour0());
    DC.set_pen(colour0(), G.pen_width);
    DC.set_brush(WHITE);
    SETDEFAULTFONT(DC, SETTINGS.PRINT_FONTS.graphics.name, SETTINGS.PRINT_FONTS.graphics.size);
    const Dialog& page = DLG(OUTPUT_PAGE);
    const int scroll = page.get_int(SCROLL_BAR).value_or(0);
    // Scroll and zoom are read from the output page on every drawing.
    const double F = zoom_factor(page.get_int(ZOOM_BAR).value_or(0));

    PlotFrame& f = G.frame;
    // Example with SIZE 400: the left edge moves in 1000, the right edge 500 (the truncated 1000
    // halved), the bottom 520, and the top 520 plus one font line.
    f.left = LEFT + static_cast<int>(std::trunc(2.5 * SIZE));
    f.right = RIGHT - static_cast<int>(std::trunc(2.5 * SIZE)) / 2;
    f.bottom = BOTTOM - static_cast<int>(std::trunc(1.3 * SIZE));
    f.top = TOP + static_cast<int>(std::trunc(1.3 * SIZE)) + FONT_STATE.FONT_LINE_HEIGHT;
    G.centre_x = (f.left + f.right) / 2;
    G.centre_y = (f.bottom + f.top) / 2;
    // The frame is copied into GRAPH_VIEW_STATE for later use of the view state.
    S.PLOT_FRAME = f;

    if (P.N_PLOT_COMMANDS <= 0) {
        graph_message(G, "No graphics defined", "Setup a graphic page using the [ New plot ] button on the Graphic Setup");
        no_x_axis();
        S.GRAPH_UNAVAILABLE = true;
    } else if (GRAPH_STATE.CURRENT_PLOT > 0 && CASE_ARRAYS.PLOT_LINES.in_range(GRAPH_STATE.CURRENT_PLOT)) {
        std::string command = CASE_ARRAYS.PLOT_LINES(GRAPH_STATE.CURRENT_PLOT);
        std::string comment;
        bool dropped = false;
        // Names that are found nowhere were reported when the command was
        // shown on the setup page; a redraw does not report them again.
        PLOT2XY_LIST(command, S.PLOT_NAMES, G.options, comment, dropped, [](const std::string&) {});
        // The options go into GRAPH_VIEW_STATE before drawing, because graph_x, graph_y and
        // CurveDrawer::place read the log switches from there.
        S.GRAPH_XLOG = G.options.XLOG;
        S.GRAPH_YLOG = G.options.YLOG;
        S.PLOT_UNISCALE = G.options.UNISCALE;
        draw_command(G, LEFT, BOTTOM, RIGHT, TOP, PRINTING, scroll, F);
    }
    // Whatever path was taken, the drawing ends with a width-1 pen and no clip.
    DC.set_pen(colour0(), 1);
    DC.clear_clip();
}

}  // namespace velkaspor
