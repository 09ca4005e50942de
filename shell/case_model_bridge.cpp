#include "shell/case_model_bridge.h"

#include <set>
#include <string>

#include "plotdata/data_file.h"
#include "plotdata/plot_command.h"
#include "plotdata/scales.h"
#include "engine/ui_services.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/page_refresh.h"
#include "shell/settings_file.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

int g_once_scopes = 0;               // ReaderWarningsOnce alive
std::set<std::string> g_told_once;  // the warnings shown while one is

void warning_box(const std::string& text) {
    if (g_once_scopes > 0 && !g_told_once.insert(text).second) return;
    velkaspor::WARN(text);
}

}  // namespace

ReaderWarningsOnce::ReaderWarningsOnce() { ++g_once_scopes; }

ReaderWarningsOnce::~ReaderWarningsOnce() {
    if (--g_once_scopes == 0) g_told_once.clear();
}

void ShellCaseModelServices::WARN(const std::string& text) { warning_box(text); }

void ShellCaseModelServices::log(const std::string& line) { LOG.line(line); }

void ShellCaseModelServices::STARTRUN() { velkaspor::STARTRUN(); }

void ShellCaseModelServices::RESTORE_CURSOR() { velkaspor::RESTORE_CURSOR(); }

void ShellCaseModelServices::show_main_window() {
    if (DLG(124).is_set_up()) DLG(124).show(false);
    if (DLG(101).is_created()) DLG(101).show(true);
}

void ShellCaseModelServices::SHOW_PARAMETERS() { HOOKS.SHOW_PARAMETERS(); }

void ShellCaseModelServices::GET_PARAMETERS() { velkaspor::GET_PARAMETERS(); }

void ShellCaseModelServices::SHOW_RESULT(const std::string& file, const std::string& caption, bool to_end,
                                         bool switch_tab) {
    velkaspor::SHOW_RESULT(file, caption, to_end, switch_tab);
}

// The Show Logfile command of the main window. Not through the command
// handler: a click command takes the case file from the main window's path
// label, which still names the case before the one being loaded, and the
// case loaded would take that file's name. As the command is, it is not
// given while a run or job is active.
void ShellCaseModelServices::show_log_file() {
    if (!RUN_ACTIVE) SHOW_COMMAND(1146);
}

void ShellCaseModelServices::SORT_PROJ(bool flag) { velkaspor::SORT_PROJ(flag); }

namespace {

constexpr int GRAPHICS_OUTPUT_PAGE = 112, TABLES_PAGE = 140, GRAPHICS_SETUP_PAGE = 143, DETAILS_DIALOG = 144;
constexpr int AS_TABLE = 1501, HEAD_TEXT = 1164, MARKERS = 1150, GRID = 1151, SCROLL_BAR = 1262, ZOOM_BAR = 1263;
constexpr int X_VALUE = 1269, Y_VALUE = 1270, X_LABEL = 1271, Y_LABEL = 1272;

// The x window of a graph pane back to the whole range at no zoom, and no
// read-out of a graph drawn before (the pointer shows it again). Both
// trackbars stop at the same level: one more step on the table page would
// leave a window of no width.
void reset_pane(Dialog& page) {
    if (!page.is_set_up()) return;
    for (int id : {X_VALUE, Y_VALUE}) page.set_text(id, "");
    for (int id : {X_VALUE, Y_VALUE, X_LABEL, Y_LABEL}) page.set_flag(id, false, Index::Visible);
    page.set_int(SCROLL_BAR, 0, Index::RangeMin);
    page.set_int(SCROLL_BAR, SCROLL_RANGE, Index::PageStep);
    page.set_int(SCROLL_BAR, SCROLL_RANGE, Index::RangeMax);
    page.set_int(SCROLL_BAR, 0);
    page.set_int(ZOOM_BAR, 0, Index::RangeMin);
    page.set_int(ZOOM_BAR, 1, Index::SmallStep);
    page.set_int(ZOOM_BAR, 1, Index::PageStep);
    page.set_int(ZOOM_BAR, ZOOM_POSITIONS, Index::RangeMax);
    page.set_int(ZOOM_BAR, 0);
}

}  // namespace

void ShellCaseModelServices::reset_table_view() {
    Dialog& page = DLG(TABLES_PAGE);
    if (!page.is_set_up()) return;
    page.set_flag(AS_TABLE, true);
    page.set_text(HEAD_TEXT, " ");
}

void ShellCaseModelServices::uncheck_markers_and_grid() {
    for (int id : {GRAPHICS_SETUP_PAGE, DETAILS_DIALOG}) {
        Dialog& d = DLG(id);
        if (!d.is_set_up()) continue;
        d.set_flag(MARKERS, false);
        d.set_flag(GRID, false);
    }
    // The page's boxes show the options of the plot command shown: a box
    // left unticked under a command with MARK or GRID would drop that option
    // from the command at the next click on any of the boxes.
    if (HOOKS.SHOW_GRAPHICS_PAGES) HOOKS.SHOW_GRAPHICS_PAGES();
}

void ShellCaseModelServices::reset_graph_panes() {
    reset_pane(DLG(GRAPHICS_OUTPUT_PAGE));
    reset_pane(DLG(TABLES_PAGE));
}

bool ShellCaseModelServices::ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint) {
    return velkaspor::ANALYZE_DF(file, header, ncols, nrows, hint, warning_box);
}

void ShellCaseModelServices::PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options,
                                          std::string& title, bool& changed) {
    velkaspor::PLOT2XY_LIST(command, items, options, title, changed, warning_box);
}

std::string ShellCaseModelServices::XY_LIST2PLOT(PlotItems& items, const PlotOptions& options,
                                                 const std::string& title) {
    return velkaspor::XY_LIST2PLOT(items, options, title, warning_box);
}

namespace {

void no_box(const std::string&) {}

// The shell's services for a case read aside: its log lines go to the log,
// its data files and plot commands are taken apart as in a load, and
// nothing is shown, neither a box nor a page.
class AsideServices : public SilentCaseModelServices {
public:
    void log(const std::string& line) override { LOG.line(line); }
    bool ANALYZE_DF(std::string& file, std::string& header, int& ncols, int& nrows, bool hint) override {
        return velkaspor::ANALYZE_DF(file, header, ncols, nrows, hint, no_box);
    }
    void PLOT2XY_LIST(std::string& command, PlotItems& items, PlotOptions& options, std::string& title,
                      bool& changed) override {
        velkaspor::PLOT2XY_LIST(command, items, options, title, changed, no_box);
    }
    std::string XY_LIST2PLOT(PlotItems& items, const PlotOptions& options, const std::string& title) override {
        return velkaspor::XY_LIST2PLOT(items, options, title, no_box);
    }
};

}  // namespace

CaseModelServices& ShellCaseModelServices::aside() {
    static AsideServices services;
    return services;
}

namespace {
ShellCaseModelServices& shell_services() {
    static ShellCaseModelServices services;
    return services;
}
}  // namespace

void install_case_model_services() { set_case_model_services(&shell_services()); }

void remove_case_model_services() { set_case_model_services(nullptr); }

}  // namespace velkaspor
