#include "shell/command_handler.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "platform/timers.h"
#include "shell/files_written.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/save_param.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "shell/text_viewer_lines.h"
#include "shell/windows.h"

namespace velkaspor {

CommandSeams COMMAND_SEAMS;

namespace {

constexpr int MAIN = 101, TAB_CONTROL = 1011, EDIT_TEXT_BUTTON = 1039, PLOT_SPIN = 1218;
constexpr int SAVE_RESULT_BUTTON = 10;

void set_tip(const char* tip) {
    START_VALUES.SAVE_RESULT_TIP = tip;
    TOOLBARTIPTEXT(SAVE_RESULT_BUTTON, tip);
}

void offer_edit_text(bool shown) {
    START_VALUES.CASE_TEXT_SHOWN = shown;
    if (!shown) return;
    Dialog& main = DLG(MAIN);
    main.set_flag(EDIT_TEXT_BUTTON, true, Index::Visible);
    main.set_flag(EDIT_TEXT_BUTTON, true, Index::Enabled);
}

// How a file of the Show menu is shown and what a missing one does.
struct ShowRow {
    const char* tab_title;
    const char* caption_prefix;
    const char* missing;   // warning for a missing file
    bool end_if_missing;   // else the tip is still set
    const char* tip;
    int case_text;         // CASE_TEXT_SHOWN afterwards: 0 false, 1 true, -1 unchanged
};

// Shows FILE on the Text Output page; false when it is missing or is no
// regular file.
bool show_row(const ShowRow& row, const std::string& file) {
    // A FIFO or a device of the name would hold the program for ever.
    if (names_irregular_file(file)) {
        refuse_to_show(file);
        return false;
    }
    if (!file_exists(file)) {
        WARN(row.missing);
        if (!row.end_if_missing) set_tip(row.tip);
        return false;
    }
    DLG(MAIN).set_text(TAB_CONTROL, row.tab_title, WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT]);
    if (!ViewerLines(file).is_open()) {
        set_tip(row.tip);
        return false;
    }
    SHOW_RESULT(file, LONG_TITLE(row.caption_prefix, file), false, true);
    if (row.case_text >= 0) offer_edit_text(row.case_text == 1);
    set_tip(row.tip);
    return true;
}

bool show_log() {
    const std::string log = LOG.is_open() ? LOG.path() : PATHS.LOG_FILE_PATH;
    PATHS.SHOWN_RESULT_FILE = log;
    if (!show_row({"Logfile", "Log file: ", "There is no log file", true, "Save Present Logfile as (CTRL+S)", 0}, log))
        return false;
    // The newest lines are at the end of the log.
    Dialog& page = DLG(TEXT_OUTPUT_PAGE);
    page.set_int(REPORT_SCROLL_BAR, std::max(1, RESULT_VIEW.RESULT_LINE_COUNT));
    SCROLL_RESULT(page, REPORT_SCROLL_BAR, Event::Initialise);
    return true;
}

// The case (or job) in its present state: its file PATH when unchanged,
// else its view written from the present state by WRITE.
bool show_present(const std::string& path, bool modified, const char* kind,
                  const std::function<bool(const std::string& view)>& write, const ShowRow& row) {
    if (!modified && path == "Untitled") {
        WARN("No case to show");
        return false;
    }
    // A changed case is shown from its present state: it needs no file yet
    // (a new "Untitled" case has none).
    if (!modified && !file_exists(path)) {
        WARN("No input file available");
        return false;
    }
    std::string shown = path;
    if (modified) {
        shown = present_case_view();
        if (!view_may_be_written(shown)) return false;
        if (!write(shown)) {
            WARN(std::string("Error saving Velkaspor ") + kind + " " + shown);
            return false;
        }
        note_written(shown);
    }
    return show_row(row, shown);
}

bool present_case() {
    // The view is of the case as the pages show it.
    if (!page_fields_taken()) return false;
    return show_present(CASE_FILE.CASE_FILE_PATH, CASE_FLAGS.CASE_MODIFIED, "Case", write_present_case,
                        {"Present Casefile", "Case file: ", "", true, "Save Present Casefile as (CTRL+S)", 1});
}

bool present_job() {
    // A case loaded since has closed the job: its file is no job of the
    // present case any more.
    if (!JOB_FLAGS.JOB_OPEN) {
        WARN("No case to show");
        return false;
    }
    const bool modified = JOB_FLAGS.JOB_MODIFIED;
    if (modified && !COMMAND_SEAMS.SAVEJOB) {
        WARN("Not yet programmed");
        return false;
    }
    std::string& path = JOB_FLAGS.JOB_FILE_PATH;
    auto save = [&path](const std::string& view) {
        const std::string own = path;
        path = view;
        const bool saved = COMMAND_SEAMS.SAVEJOB(path);
        path = own;  // at once, so that nothing else writes the view file as the job
        return saved;
    };
    return show_present(path, modified, "Job", save,
                        {"Present Jobfile", "Job file: ", "", true, "Save Present Jobfile as (CTRL+S)", 1});
}

}  // namespace

bool view_may_be_written(const std::string& VIEW) {
    std::optional<FoundFile> agreed;
    return may_write_over(VIEW, "The file " + VIEW + " is there already, and Velkaspor did not write it." +
                                    "\rDo you want to replace it with a view of the present case?",
                          agreed);
}

std::string present_case_view() {
    const SplitPath& sp = CASE_FILE.SPLIT_PATH;
    // A case without a folder of its own has its view beside the settings.
    const std::string folder = sp.DIRECTORY.empty() ? PATHS.PROGRAM_PATH : sp.DRIVE + sp.DIRECTORY;
    return folder + sp.NAME + ".vkt";
}

bool write_present_case(const std::string& FILE) {
    const CaseFlags before = CASE_FLAGS;
    std::string& path = CASE_FILE.CASE_FILE_PATH;
    const std::string own = path;
    path = FILE;
    const bool saved = SAVECASE();  // the view is no file the recent files keep
    path = own;  // at once, so that nothing else writes the view file as the case
    // Only a view of the case: it stays as changed as it was.
    CASE_FLAGS.CASE_MODIFIED = before.CASE_MODIFIED;
    CASE_FLAGS.CASE_SAVED = before.CASE_SAVED;
    return saved;
}

bool page_in_front(int SECTION) {
    return DLG(MAIN).get_int(TAB_CONTROL).value_or(0) == WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(SECTION)];
}

std::string LONG_TITLE(std::string_view PREFIX, std::string_view PATH) {
    constexpr size_t LENGTH = 100;
    const std::string path = rtrim(PATH);
    const size_t L = path.size(), P = PREFIX.size();
    std::string title(PREFIX);
    if (L >= 80) {
        const size_t q = path.rfind('/');
        if (q == std::string::npos) {
            title += path;
        } else {
            const std::string tail = path.substr(q);
            const long n = 76 - static_cast<long>(P) - static_cast<long>(tail.size());
            if (n > 0) title += path.substr(0, static_cast<size_t>(n));
            title += "..." + tail;
        }
    } else if (L + P >= 80) {
        title += "\r\n" + path;
    } else {
        title += path;
    }
    return title.substr(0, LENGTH);
}

bool SHOW_COMMAND(int ID) {
    switch (ID) {
        case 1149: {
            PATHS.SHOWN_RESULT_FILE = PATHS.REPORT_FILE_PATH;
            return show_row({"Report", "Calculation report: ", "No Analysis Report available", false,
                             "Save Present Report as (CTRL+S)", -1},
                            PATHS.REPORT_FILE_PATH);
        }
        case 1107: {
            const SplitPath& sp = CASE_FILE.SPLIT_PATH;
            return show_row({"Graphics Table", "Table file: ", "No graphics table available", true,
                             "Save Present Table as (CTRL+S)", 0},
                            sp.DRIVE + sp.DIRECTORY + sp.NAME + ".tbl");
        }
        case 1108: {
            const bool shown = show_row({"Concentration list", "Saved concentration list: ",
                                         "No concentration list saved", true, "Save Concentration list as", 0},
                                        PATHS.LAST_SAVED_CONC_FILE);
            if (!shown)
                if (QWidget* w = WINDOW_STATE.MAIN_WINDOW) w->update();
            return shown;
        }
        case 30008:
            // The user's file as stored, also while the case in hand is the
            // run copy of a changed case (that copy is the present case).
            return show_row({"Original Casefile", "Case file: ", "No input file available", false,
                             "Save Original Casefile as", 1},
                            users_case_file());
        case 1146:
            return show_log();
        case 30019:
            return present_case();
        case 30024:
            return present_job();
    }
    return false;
}

bool CLEAR_LOG() {
    LOG.rewind();
    write_log_header();
    if (page_in_front(TAB_TEXT_OUTPUT) && PATHS.SHOWN_RESULT_FILE == LOG.path())
        DLG(TEXT_OUTPUT_PAGE).set_text(REPORT_FIELD, " ");
    return true;
}

bool PLOT_PAGING(int ID) {
    const int last = std::max(1, CASE_PARAMETERS.N_PLOT_COMMANDS);
    GRAPH_STATE.CURRENT_PLOT = std::clamp(GRAPH_STATE.CURRENT_PLOT + (ID == 1153 ? 1 : -1), 1, last);
    DLG(PAGE_DIALOG_IDS[TAB_GRAPHICS_SETUP]).set_int(PLOT_SPIN, GRAPH_STATE.CURRENT_PLOT);
    start_timer(TIMER_IDS.GRAPH_TIMER, 10, [] { HOOKS.TIMERPROCG(); });
    return true;
}

bool REFRESH_PAGE() {
    WINDOW_STATE.SELECTED_TAB = DLG(MAIN).get_int(TAB_CONTROL).value_or(0);
    if (page_in_front(TAB_REACTIONS)) {
        start_timer(TIMER_IDS.F, 100, [] { HOOKS.TIMERPROCF(); });
    } else if (page_in_front(TAB_GRAPHICS_OUTPUT)) {
        start_timer(TIMER_IDS.GRAPH_TIMER, 100, [] { HOOKS.TIMERPROCG(); });
    } else if (page_in_front(TAB_TEXT_OUTPUT)) {
        start_timer(TIMER_IDS.O, 100, TIMERPROCO);
    } else {
        WARN("Not yet programmed");
        return false;
    }
    return true;
}

}  // namespace velkaspor
