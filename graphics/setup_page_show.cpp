#include "graphics/setup_page_show.h"

#include <algorithm>
#include <string>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/slot_lists.h"
#include "graphics/graphics_output_page.h"
#include "plotdata/plot_command.h"
#include "graphics/setup_page.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int NUMBER = 1217, SPIN = 1218, COMMAND_TEXT = 1156, MAX_PLOTSTEPS = 1325;
constexpr int LOG_X = 1220, LOG_Y = 1219, GRID = 1151, MARKERS = 1150, UNISCALE = 1239;
constexpr int NEW_PLOT = 1043, EDIT_PLOT = 30023, DELETE_PLOT = 1044, DELETE_ALL = 1045, COMPARE = 1272;
constexpr int SCROLL_BAR = 1262, ZOOM_BAR = 1263, AUTO_BUTTON = 1410;
constexpr int OPTION_CHECKS[] = {LOG_X, LOG_Y, GRID, MARKERS, UNISCALE};

void warning_box(const std::string& text) { WARN(text); }

// The plot command shown, taken apart.
struct ShownCommand {
    PlotItems items{};
    PlotOptions options;
    std::string title;
};

// The spin's position, pulled into 1..N_PLOT_COMMANDS (0 without commands).
int clamped_plot(const Dialog& setup) {
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    const int position = setup.get_int(SPIN).value_or(GRAPH_STATE.CURRENT_PLOT);
    if (n <= 0) return 0;
    return std::clamp(position, 1, n);
}

// Closes the gaps that blank commands leave in PLOT_LINES: the commands
// after a gap move up in order, N_PLOT_COMMANDS becomes the number left.
void remove_blank_plot_commands() {
    CaseParameters& P = CASE_PARAMETERS;
    FArray<std::string>& lines = CASE_ARRAYS.PLOT_LINES;
    int kept = 0;
    for (int i = 1; i <= P.N_PLOT_COMMANDS; ++i) {
        if (is_blank(lines(i))) continue;
        if (++kept != i) lines(kept) = std::move(lines(i));
    }
    for (int i = kept + 1; i <= P.N_PLOT_COMMANDS; ++i) lines(i).clear();
    P.N_PLOT_COMMANDS = kept;
}

int blank_commands_before(int k) {
    int blanks = 0;
    for (int i = 1; i < k; ++i)
        if (is_blank(CASE_ARRAYS.PLOT_LINES(i))) ++blanks;
    return blanks;
}

// Splits command CURRENT_PLOT into SHOWN. A command that names what the case
// no longer has is written back corrected; one left empty is removed with
// every other blank command, and the command that takes its place is shown
// instead, so that the checks never carry the options of a removed command
// over to another one. False when no command is left.
bool split_shown_command(ShownCommand& shown) {
    CaseParameters& P = CASE_PARAMETERS;
    int& current = GRAPH_STATE.CURRENT_PLOT;
    if (P.N_PLOT_COMMANDS > 0 && !CASE_ARRAYS.PLOT_LINES.in_range(P.N_PLOT_COMMANDS)) return false;
    while (P.N_PLOT_COMMANDS > 0) {
        current = std::clamp(current, 1, P.N_PLOT_COMMANDS);
        std::string command = CASE_ARRAYS.PLOT_LINES(current);
        bool corrected = false;
        PLOT2XY_LIST(command, shown.items, shown.options, shown.title, corrected, warning_box);
        if (!corrected) return true;
        std::string& line = CASE_ARRAYS.PLOT_LINES(current);
        line = XY_LIST2PLOT(shown.items, shown.options, shown.title, warning_box);
        const bool kept = !is_blank(line);
        // The corrected command stays the one shown when gaps before it close.
        if (kept) current -= blank_commands_before(current);
        remove_blank_plot_commands();
        if (kept) return true;
    }
    return false;
}

void show_command(Dialog& setup, const ShownCommand& shown) {
    const PlotOptions& o = shown.options;
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    setup.set_flag(LOG_X, o.XLOG);
    setup.set_flag(LOG_Y, o.YLOG);
    setup.set_flag(GRID, o.GRID);
    setup.set_flag(MARKERS, o.MARK);
    setup.set_flag(UNISCALE, o.UNISCALE);
    setup.set_int(SPIN, n, Index::RangeMax);
    setup.set_int(SPIN, 1, Index::RangeMin);
    setup.set_int(SPIN, GRAPH_STATE.CURRENT_PLOT);
    setup.set_text(COMMAND_TEXT, CASE_ARRAYS.PLOT_LINES(GRAPH_STATE.CURRENT_PLOT));
    for (int id : {LOG_X, LOG_Y, GRID, MARKERS}) setup.set_flag(id, true, Index::Enabled);
    // A common scale for x and y needs linear axes and an x item that is not the time.
    const bool uniscale_possible = !o.XLOG && !o.YLOG && trim(shown.items[0]) != "TIME";
    setup.set_flag(UNISCALE, uniscale_possible, Index::Enabled);
}

void show_no_command(Dialog& setup) {
    setup.set_text(COMMAND_TEXT, " ");
    setup.set_int(SPIN, 0, Index::RangeMin);
    setup.set_int(SPIN, 0, Index::RangeMax);
    setup.set_int(SPIN, 0);
    for (int id : OPTION_CHECKS) {
        setup.set_flag(id, false);
        setup.set_flag(id, false, Index::Enabled);
    }
    setup.set_text(NUMBER, " ");
}

bool any_used(const FArray<std::string>& list, int capacity) {
    for (int i = 1; i <= capacity; ++i)
        if (!is_blank(list(i))) return true;
    return false;
}

void show_buttons(Dialog& setup) {
    const SlotLists& S = SLOT_LISTS;
    const int n = CASE_PARAMETERS.N_PLOT_COMMANDS;
    const bool expressions = any_used(S.PE_LIST, S.PE_LIST_CAPACITY);
    const bool data_files = any_used(S.DF_LABELS, S.DF_LIST_CAPACITY);
    setup.set_flag(DELETE_ALL, n > 1, Index::Enabled);
    setup.set_flag(DELETE_PLOT, n > 0, Index::Enabled);
    setup.set_flag(EDIT_PLOT, n > 0, Index::Enabled);
    setup.set_flag(NEW_PLOT, expressions || data_files, Index::Enabled);
    setup.set_flag(COMPARE, expressions && data_files, Index::Enabled);
}

void show_graph_x_controls(bool shown) {
    Dialog& graph = DLG(GRAPHICS_OUTPUT_PAGE);
    if (!graph.is_set_up()) return;
    for (int id : {SCROLL_BAR, ZOOM_BAR, AUTO_BUTTON}) graph.set_flag(id, shown, Index::Visible);
}

}  // namespace

void SHOW_GRAPHICS_PAGES() {
    Dialog& setup = DLG(GRAPHICS_SETUP_PAGE);
    if (!setup.is_set_up()) return;
    GRAPH_STATE.CURRENT_PLOT = clamped_plot(setup);
    setup.set_int(SPIN, GRAPH_STATE.CURRENT_PLOT);
    SHOW_SETUP_LISTS(setup);
    DLGSETIVALUE(setup, MAX_PLOTSTEPS, CASE_PARAMETERS.MAXPLOTSTEPS);
    show_graph_x_controls(false);
    ShownCommand shown;
    if (split_shown_command(shown)) {
        show_command(setup, shown);
        if (!shown.options.XLOG) show_graph_x_controls(true);
    } else {
        GRAPH_STATE.CURRENT_PLOT = 0;
        show_no_command(setup);
    }
    show_buttons(setup);
}

}  // namespace velkaspor
