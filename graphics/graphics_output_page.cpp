/*
 * Draws the graph of the current plot command into the Graphics Output page's pane, and keeps the
 * page's x controls in line with that command's options. Control events do not draw directly.
 * GRAPHICS_OUTPUT adjusts the scroll and zoom bars and starts the graph timer, and the timer's
 * routine TIMERPROCG renders DRAW_GRAPH into the pane's image. DRAW_GRAPH takes CURRENT_PLOT from
 * the Setup page's spin and splits that command into GRAPH_VIEW_STATE before PLOT_GRAPH reads it.
 * AUTO_XSCALE turns the data's x range into bar positions, inside the bar ranges that
 * GRAPH_START_VALUES sets.
 */
#include "graphics/graphics_output_page.h"

#include <QImage>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "engine/ui_services.h"
#include "graphics/graph_drawing.h"
#include "graphics/graph_drawing_parts.h"
#include "plotdata/graph_series.h"
#include "plotdata/graph_view.h"
#include "plotdata/loaded_data_file.h"
#include "plotdata/plot_command.h"
#include "plotdata/scales.h"
#include "output/plot_table.h"
#include "platform/timers.h"
#include "platform/widgets.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int PANE = 1023;
constexpr int SCROLL_BAR = 1262, ZOOM_BAR = 1263, AUTO_BUTTON = 1410;
constexpr int RANGE_LEFT = 1267, RANGE_RIGHT = 1266, LEFT_POWER = 1468, RIGHT_POWER = 1467;
constexpr int SETUP_PAGE = 143, PLOT_SPIN = 1218;
// Scale handed to PLOT_GRAPH for the on-screen pane; Print and Save Result reach PLOT_GRAPH
// through the command seam instead.
constexpr float SCREEN_SIZE = 40.0f;
// Delay between a scroll, zoom or Auto event and the redraw it triggers.
constexpr int REDRAW_MS = 100;
constexpr Colour LIGHT_GREY = rgb(192, 192, 192);
// With a TSTART of 0, xmin becomes 1e-10, so the time bounds are never zero or negative.
constexpr double TIME_FLOOR = 1e-10;

// The command CURRENT_PLOT taken apart into the view state; false when
// there is none.
bool split_current(PlotOptions& options) {
    // Checks the index against PLOT_LINES as well as the counts, so the read below stays inside
    // the array.
    if (CASE_PARAMETERS.N_PLOT_COMMANDS <= 0 || GRAPH_STATE.CURRENT_PLOT <= 0 ||
        !CASE_ARRAYS.PLOT_LINES.in_range(GRAPH_STATE.CURRENT_PLOT))
        return false;
    std::string command = CASE_ARRAYS.PLOT_LINES(GRAPH_STATE.CURRENT_PLOT);
    std::string comment;
    bool dropped = false;
    // The comment, the dropped flag and any message are discarded; only the names and the options
    // are kept. The names land in GRAPH_VIEW_STATE.PLOT_NAMES, which auto_x_range reads.
    PLOT2XY_LIST(command, GRAPH_VIEW_STATE.PLOT_NAMES, options, comment, dropped, [](const std::string&) {});
    GRAPH_VIEW_STATE.PLOT_UNISCALE = options.UNISCALE;
    return true;
}

// The page's x controls as the command's options want them.
void set_page_controls(Dialog& page, const PlotOptions& o) {
    const bool linear = !o.XLOG;
    const bool free_zoom = linear && !o.UNISCALE;
    // A uniform scale shows the whole x range: the scroll bar's page covers the full bar and the
    // zoom is back at 0.
    if (o.UNISCALE) {
        page.set_int(SCROLL_BAR, SCROLL_RANGE, Index::PageStep);
        page.set_int(ZOOM_BAR, 0);
    }
    // The scroll and zoom bars are hidden for a log x-axis. The range fields and Auto appear only
    // for a linear axis without a uniform scale, and the power fields are always hidden here.
    page.set_flag(SCROLL_BAR, linear, Index::Visible);
    page.set_flag(ZOOM_BAR, linear, Index::Visible);
    for (int id : {RANGE_LEFT, RANGE_RIGHT, AUTO_BUTTON}) page.set_flag(id, free_zoom, Index::Visible);
    for (int id : {LEFT_POWER, RIGHT_POWER}) page.set_flag(id, false, Index::Visible);
}

// The x range Auto fits the view to; false when there is nothing to fit.
bool auto_x_range(const SeriesName& x, double& xmin, double& xmax) {
    const CaseParameters& P = CASE_PARAMETERS;
    if (x.kind == SeriesName::DataFile) {
        // A data-file x needs its file loaded first; when loading fails there is no range.
        if (!load_graph_data_file(x.number)) return false;
        return data_file_range(LOADED_DATA_FILE.DF_VALUES, x.column, GRAPH_VIEW_STATE.GRAPH_XLOG, xmin, xmax);
    }
    if (x.kind == SeriesName::Time) {
        // In job mode time starts at 0; otherwise it starts at TSTART, raised to the floor.
        xmin = GRAPH_JOB_STEPS().JOB_MODE ? 0.0 : std::max(P.TSTART, TIME_FLOOR);
        xmax = std::max(P.TEND, TIME_FLOOR);
        return true;
    }
    // Stored graph data needs at least two points; column_range scans rows 2 to N_STORED_POINTS.
    if (!CASE_ARRAYS.GRAPH_DATA.allocated() || P.N_STORED_POINTS < 2) return false;
    const std::string& name = GRAPH_VIEW_STATE.PLOT_NAMES[0];
    const bool expression = x.kind == SeriesName::Expression;
    const int k = expression ? graph_data_column(name) : plot_table_column(PLOT_TABLE_HEADER, name);
    if (expression && k <= 0) return false;
    return column_range(CASE_ARRAYS.GRAPH_DATA, k, 2, P.N_STORED_POINTS, xmin, xmax);
}

}  // namespace

void DRAW_GRAPH(DrawDevice& DC, int WIDTH, int HEIGHT) {
    DC.fill_rect(1, 1, WIDTH - 1, HEIGHT - 1, LIGHT_GREY);
    // The Setup page's spin decides which command is shown; when the spin gives no value,
    // CURRENT_PLOT stays as it was.
    if (CASE_PARAMETERS.N_PLOT_COMMANDS > 0)
        GRAPH_STATE.CURRENT_PLOT = DLG(SETUP_PAGE).get_int(PLOT_SPIN).value_or(GRAPH_STATE.CURRENT_PLOT);
    if (GRAPH_STATE.CURRENT_PLOT <= 0) return;
    PlotOptions options;
    // The controls change only when the command splits, but the graph is still drawn. Bottom is
    // HEIGHT and top is 0, and the final false is the screen layout where the print seam passes
    // true.
    if (split_current(options)) set_page_controls(DLG(GRAPHICS_OUTPUT_PAGE), options);
    PLOT_GRAPH(DC, SCREEN_SIZE, 0, HEIGHT, WIDTH, 0, false);
}

void GRAPH_START_VALUES() {
    Dialog& page = DLG(GRAPHICS_OUTPUT_PAGE);
    ProgramChange quiet(page);
    page.set_int(SCROLL_BAR, 0, Index::RangeMin);
    page.set_int(SCROLL_BAR, SCROLL_RANGE, Index::RangeMax);
    // A page step equal to the full range makes the thumb fill the bar, so the whole x range is
    // shown at start.
    page.set_int(SCROLL_BAR, SCROLL_RANGE, Index::PageStep);
    page.set_int(SCROLL_BAR, 0);
    page.set_int(ZOOM_BAR, 0, Index::RangeMin);
    page.set_int(ZOOM_BAR, ZOOM_POSITIONS, Index::RangeMax);
    page.set_int(ZOOM_BAR, 1, Index::SmallStep);
    page.set_int(ZOOM_BAR, 0);
}

void TIMERPROCG() {
    auto* pane = dynamic_cast<DrawingPane*>(DLG(GRAPHICS_OUTPUT_PAGE).control(PANE));
    // With no DrawingPane or no image there is nothing to draw into, and the timer tick does
    // nothing.
    if (pane == nullptr || pane->image().isNull()) return;
    QImage& image = pane->image();
    {
        auto dc = image_device(image);
        DRAW_GRAPH(*dc, image.width(), image.height());
        dc->finish();
    }
    pane->update();
}

void AUTO_XSCALE() {
    if (CASE_PARAMETERS.N_PLOT_COMMANDS <= 0 || GRAPH_STATE.CURRENT_PLOT <= 0) return;
    PlotOptions options;
    if (!split_current(options)) return;
    GraphViewState& S = GRAPH_VIEW_STATE;
    S.GRAPH_XLOG = options.XLOG;
    S.GRAPH_YLOG = options.YLOG;
    double xmin = 0.0, xmax = 0.0;
    if (!auto_x_range(parse_series_name(cut(S.PLOT_NAMES[0], 12), true), xmin, xmax)) return;
    // A log x-axis is refused only after the range is found, and the bars stay as they were.
    if (S.GRAPH_XLOG) {
        WARN("Logarithmic x-axis already autoscaled");
        return;
    }
    int n = 0;
    // LISCAL fills the full x scale and its step from the data range; its last output n is not
    // used here.
    LISCAL(xmin, xmax, S.X_FULL_LO, S.X_FULL_HI, S.X_STEP, n);
    S.X_FULL_SPAN = S.X_FULL_HI - S.X_FULL_LO;
    // auto_view converts the data range into the scroll page, scroll position and zoom within the
    // full span.
    const AutoView view = auto_view(xmin, xmax, S.X_FULL_LO, S.X_FULL_SPAN);
    Dialog& page = DLG(GRAPHICS_OUTPUT_PAGE);
    page.set_int(SCROLL_BAR, view.page, Index::PageStep);
    page.set_int(SCROLL_BAR, view.scroll);
    page.set_int(ZOOM_BAR, view.zoom);
}

void GRAPHICS_OUTPUT(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    // Auto reacts only to a click; other events from it fall through to the return below.
    if (ID == AUTO_BUTTON && KIND == Event::Click) {
        AUTO_XSCALE();
    } else if (ID == ZOOM_BAR) {
        // The new zoom keeps the middle of the visible window in view.
        int scroll = DLG.get_int(SCROLL_BAR).value_or(0);
        // When the page step can't be read, it defaults to the whole bar.
        int page = DLG.get_int(SCROLL_BAR, Index::PageStep).value_or(SCROLL_RANGE);
        // keep_zoom_centre rewrites scroll and page in place for the new zoom.
        keep_zoom_centre(DLG.get_int(ZOOM_BAR).value_or(0), scroll, page);
        ProgramChange quiet(DLG);
        DLG.set_int(SCROLL_BAR, page, Index::PageStep);
        DLG.set_int(SCROLL_BAR, scroll);
    } else if (ID != SCROLL_BAR) {
        return;
    }
    // Each accepted event starts the graph timer. The redraw runs REDRAW_MS later through
    // HOOKS.TIMERPROCG, which install_graphics_pages points at TIMERPROCG.
    start_timer(TIMER_IDS.GRAPH_TIMER, REDRAW_MS, [] { HOOKS.TIMERPROCG(); });
}

}  // namespace velkaspor
