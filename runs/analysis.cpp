#include "runs/analysis.h"

#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/case_model_services.h"
#include "casemodel/case_writer.h"
#include "casemodel/default_values.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "output/worker.h"
#include "platform/temporary_file.h"
#include "platform/timers.h"
#include "runs/comparison_block.h"
#include "runs/progress.h"
#include "runs/run_state.h"
#include "shell/case_file_menu.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/save_param.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int MAIN_DIALOG = 101, CASE_FILE_FIELD = 1006, TAB_CONTROL = 1011, ANALYZE = 1013;
constexpr int PROGRESS_DIALOG = 108, JOB_BAR = 1019, CASE_TEXT = 1488;
constexpr int GRAPHICS_SETUP_PAGE = 143;
constexpr int SAVE_BUTTON = 10;
constexpr int POLL_MS = 100;

bool page_shown(TabPosition page) {
    return WINDOW_STATE.SELECTED_TAB == WINDOW_STATE.TAB_POSITIONS[static_cast<size_t>(page)];
}

// The run copy is written before the run checks its files, so it is
// checked here as one of them: it must replace no file the case reads, nor
// the user's own case USERS_FILE (the copy's name may be a link to it).
// False (after a warning naming both) when it would.
bool run_copy_replaces_no_input(const std::string& copy, const std::string& case_path, const std::string& users_file) {
    RunFileSet files;
    files.add_output(copy, "THE RUN COPY");
    // Unless the user's file is the copy itself: its edits are meant for it.
    const bool users_own = !users_file.empty() && users_file != "Untitled" && users_file != copy;
    if (users_own) files.add_input(users_file, CASE_FILE_ROLE);
    for (const std::string& data : data_file_paths(case_path)) files.add_input(data, DATA_FILE_ROLE);
    const std::optional<RunFileSet::Clash> clash = files.first_clash();
    if (!clash) return true;
    const bool is_case = clash->other.role == CASE_FILE_ROLE;
    WARN("The analysis is not run: the changed case is run from its copy\r" + copy + "\rwhich would replace " +
         (is_case ? "your case file" : "the data file the case reads") + "\r" + clash->other.path +
         "\rNothing is written. " +
         (is_case ? "Remove or rename " + copy + ", or save the case under another name."
                  : std::string("Rename the data file, or save the case under another name.")));
    return false;
}

// Saves a changed case beside its file as ".tmp", which becomes the case
// file of the run; WRITTEN receives the text written. False (after a
// warning) when it cannot be written or would replace a file the case reads
// or the user's case USERS_FILE.
bool save_changed_case(const SplitPath& sp, const std::string& users_file, std::string& written) {
    std::string& path = CASE_FILE.CASE_FILE_PATH;
    const std::string copy = sp.DRIVE + sp.DIRECTORY + sp.NAME + ".tmp";
    if (!run_copy_replaces_no_input(copy, path, users_file)) return false;
    path = copy;
    if (!SAVECASE(&written)) {
        WARN("Error saving Velkaspor Case " + path + "\r" + case_save_failure() +
             "\rSave the case under another name before analysis");
        return false;
    }
    return true;
}

void append_to_report(const std::string& report, const std::string& line) {
    if (const int err = append_to_file(report, line + "\n"); err != 0)
        WARN("Unable to write reportfile: " + report + "\r" + write_refusal_cause(report, err));
}

// The Text Output tab is titled so only for the run's report shown on it:
// a refused report leaves the tab as it was.
void title_report_tab() {
    DLG(MAIN_DIALOG).set_text(TAB_CONTROL, "Report", WINDOW_STATE.TAB_POSITIONS[TAB_TEXT_OUTPUT]);
}

// The save file and the comparisons are those of the case the run read.
void finish_success(const std::string& report) {
    const FinishedRun& run = FINISHED_RUN;
    title_report_tab();
    append_to_report(report, "----------------- End of Vadu ------------------------");
    LOG.line("- ok -");
    PATHS.LAST_SAVED_CONC_FILE = save_file_of_run(run.STRINGS);
    note_run_save_file(run.PARAMETERS.SAVE);
    PATHS.SHOWN_RESULT_FILE = report;
    RUN_ACTIVE = false;
    case_model_services().SHOW_RESULT(report, RUN_RECORDS.REPORT_CAPTION, false, false);
    const SplitPath sp = split_path(PATHS.SHOWN_RESULT_FILE);
    append_comparison_block(sp.DRIVE + sp.DIRECTORY + sp.NAME + ".tbl", run.PARAMETERS, run.ARRAYS);
    if (page_shown(TAB_GRAPHICS_OUTPUT)) start_timer(TIMER_IDS.GRAPH_TIMER, 10, [] { HOOKS.TIMERPROCG(); });
    STATUS("Simulation completed - see Report");
    STOP_REQUESTED = false;
}

// Interrupted and error runs show the end of the report, where the reason
// is. A run that could not write its report has said why in a box: the
// file of the report's name, if any, is then no report of this run (an old
// one, or a file the report would have replaced, the case itself perhaps),
// and the page does not show it as the report. Nor is a FIFO or a device of
// the report's name, which the run refused with a box, opened to be shown:
// a read of it would wait for ever.
void finish_unsuccessful(const std::string& report, const char* log_line, const char* status) {
    LOG.line(log_line);
    if (names_irregular_file(report)) {
        if (PATHS.SHOWN_RESULT_FILE == report) forget_shown_file();
    } else if (last_report_written()) {
        PATHS.SHOWN_RESULT_FILE = report;
        title_report_tab();
        case_model_services().SHOW_RESULT(report, RUN_RECORDS.REPORT_CAPTION, true, true);
    }
    STATUS(status);
}

// Reads the case file FILE again, changed or gone since the case was read
// from it; true when the analysis may go on with the case it now holds.
bool changed_case_read_again(const std::string& file) {
    const Reload reload = reload_changed_case();
    HOOKS.SHOW_PARAMETERS();
    switch (reload) {
        case Reload::LOADED: return true;
        case Reload::REFUSED:
            WARN("The analysis is not run: the case file " + file +
                 "\rhas been changed outside Velkaspor and does not load as it is: why is listed in the log file "
                 "(Show > Show Logfile).\r"
                 "The case stays as it was loaded and is marked changed: save it, or correct the file.");
            return false;
        case Reload::GONE:
            WARN("The analysis is not run: the case file " + file +
                 "\rcannot be read: it has been moved or removed outside Velkaspor.\r"
                 "The case stays as it was loaded and is marked changed: save it to keep it.");
            return false;
    }
    return false;
}

// How the reading of the run copy before the run went.
enum class CopyCheck { READY, INPUT_ERRORS, EXITED };

// The run copy read by the reader as the run will find it: its errors are
// listed, and an unbalanced reaction system is shown to the user, who may
// leave (Exit in the balance warning). CHECKED receives the text read,
// which is what the run is to read: while the warning waits, the file may
// change.
CopyCheck check_run_copy(std::string& checked) {
    CLEANUP_CASE_MODEL();
    STOP_REQUESTED = false;
    if (!LOADCASE(true, &checked)) return CopyCheck::INPUT_ERRORS;
    if (CASE_FLAGS.BALANCE_FAILED && HOOKS.BALANCE_HANDLER)
        HOOKS.BALANCE_HANDLER(STOP_REQUESTED, CASE_PARAMETERS.UNBAL);
    return STOP_REQUESTED ? CopyCheck::EXITED : CopyCheck::READY;
}

}  // namespace

bool analysis_busy() {
    const auto& lib = BUSY_FLAGS.LIBRARIAN_OPEN;
    return BUSY_FLAGS.message_box_open() || CASE_FLAGS.CASE_LOADING || RUN_ACTIVE || lib[LIB_PRIMARY_YIELDS] ||
           lib[LIB_REACTIONS] || lib[LIB_ISOTOPE_YIELDS] || lib[LIB_NUCLEAR_REACTIONS] || lib[LIB_CONCENTRATIONS];
}

void start_worker(const std::string& case_path, std::string text) {
    WorkerThread& w = WORKER_THREAD;
    if (w.thread.joinable()) w.thread.join();  // the last run's worker, ended before its poll finished
    w.ENDED = false;
    // The user's own file, when the run reads a copy of it, must survive the
    // run as the case does: its report may be named like that file.
    const std::string users = users_case_file();
    const bool copy = !users.empty() && users != "Untitled" && !same_file(users, case_path);
    w.thread = std::thread(THREADPROC, case_path, copy ? users : std::string(), std::move(text));
}

void join_ended_worker() {
    if (WORKER_THREAD.thread.joinable()) WORKER_THREAD.thread.join();
}

void pause_at_run_end() {
    if (RUN_RECORDS.RUN_END_PAUSE_MS > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(RUN_RECORDS.RUN_END_PAUSE_MS));
}

void finish_run_outcome() {
    const std::string report = PATHS.REPORT_FILE_PATH;
    if (RUN_RESULT && !RUN_ERROR)
        finish_success(report);
    else if (!RUN_ERROR)
        finish_unsuccessful(report, "- aborted -", "Simulation interrupted");
    else
        finish_unsuccessful(report, "- stopped with error(s) -", "Simulation stopped with error(s)");
    // Whatever the engine left set, the run is over: the program must take
    // commands again.
    RUN_ACTIVE = false;
}

void show_save_tip_after_run() {
    START_VALUES.SAVE_RESULT_TIP = "Save Present Report as (CTRL+S)";
    TOOLBARTIPTEXT(SAVE_BUTTON, page_shown(TAB_GRAPHICS_OUTPUT) ? "Save graph" : START_VALUES.SAVE_RESULT_TIP);
}

void show_case_after_run() {
    show_save_tip_after_run();
    HOOKS.SHOW_PARAMETERS();
}

// The last run is over only once its poll has finished it. An error stop
// clears RUN_ACTIVE before the worker has ended; a new run started then
// would take over the poll, and the last run would never be finished.
bool last_run_finishing() { return RUN_RECORDS.RUN_TIMER != 0 || !WORKER_THREAD.ENDED; }

void VELKASPORGO(Dialog& D, int ID, Event KIND) {
    if (analysis_busy() || last_run_finishing()) return;
    if (KIND != Event::Click) return;
    std::string& path = CASE_FILE.CASE_FILE_PATH;
    path = case_file_shown_as(D.get_text(CASE_FILE_FIELD).value_or(""));
    if (ID != ANALYZE) return;
    const std::string users_file = users_case_file();
    CaseFlags& F = CASE_FLAGS;
    RUN_RECORDS.JOB_MODE = false;
    PROGRESSBAR_RESET();
    F.CASE_SAVED = !F.CASE_MODIFIED;

    if (!page_fields_taken()) {
        HOOKS.RESIZING();
        return;
    }
    // A case with no edit of its own is its file: when another program has
    // changed that file since it was read, it is read again first, so that
    // the pages, the graph and every later save are the case that runs.
    if (!case_unsaved() && (changed_since_read(users_file) || gone_since_read(users_file)) &&
        !changed_case_read_again(users_file))
        return;
    // Also when the Output Control page was never shown: a changed case runs
    // as a copy, and the engine cannot tell its own file from the copy.
    REFUSE_SAVE_FILE_CLASH();
    if (path.empty() || path[0] == ' ') {
        if (!F.CASE_MODIFIED) {
            WARN("No case file available - load or create one");
            return;
        }
        path = "Velkaspor.tmp";
    }
    if (!F.CASE_MODIFIED && path == "Untitled") {
        WARN("No data to analyze");
        return;
    }
    const SplitPath sp = split_path(path);
    if (F.CASE_MODIFIED) take_plot_steps(DLG(GRAPHICS_SETUP_PAGE));
    // The run reads its file into a case of its own: the user goes on with
    // the case as they had it, whatever the writing of its run copy and the
    // check's reading of that copy make of it (prints left out while there
    // is no time span, a comment shortened beside a long value), and
    // whether the run is refused or not.
    CaseModelCopy users_case = take_case_model();
    const auto give_back = [&users_case] {
        give_back_case_model(std::move(users_case));
        HOOKS.SHOW_PARAMETERS();
    };
    // A case whose edits only its run copy holds is written again too: that
    // copy is what the run reads, and another program may have changed it.
    const bool copied = F.CASE_MODIFIED || edits_only_in_run_copy();
    std::string written;                         // the run copy's text
    const FileStamp source = LOAD_STATE.SOURCE;  // the file the pages were read from
    if (copied) {
        if (!save_changed_case(sp, users_file, written)) return give_back();
        // The edits are in the run copy only (unless the user's own file is
        // that copy): the case stays unsaved until the user puts it into a
        // file of their choice.
        if (path != users_file) {
            CASE_FILE.RUN_COPY_PATH = path;
            CASE_FILE.RUN_COPY_OF = users_file.empty() ? "Untitled" : users_file;
        }
        // The user's case is the one they know; the copy is the run's affair.
        D.set_text(CASE_FILE_FIELD, users_case_file());
    }

    std::string checked;
    const CopyCheck check = check_run_copy(checked);
    give_back();
    if (check == CopyCheck::INPUT_ERRORS) {
        // The reader has listed the errors; say plainly that nothing runs.
        WARN("The analysis is not run: the case has input errors.\r"
             "They are listed in the log file (Show > Show Logfile).\r"
             "Correct them and analyze again.");
        return;
    }
    if (check == CopyCheck::EXITED) return;
    // The run reads the text checked: it must be the case the pages show,
    // which another program may have changed in the file in between.
    if (copied ? checked != written : !source.path.empty() && !holds_text(source, checked)) {
        WARN("The analysis is not run: the case file " + rtrimmed(path) +
             "\rhas been changed outside Velkaspor while the analysis read it.\rAnalyze again.");
        return;
    }
    RUN_ACTIVE = true;

    F.CASE_MODIFIED = false;
    LOG.line("------------------");
    LOG.line("Analysing " + rtrimmed(path));
    CASE_ARRAYS.GRAPH_DATA.release();
    CASE_ARRAYS.SSD_RESULTS.release();

    RUN_ERROR = false;
    PROGRESS(0, 0);
    Dialog& progress = DLG(PROGRESS_DIALOG);
    progress.set_flag(JOB_BAR, false, Index::Visible);
    progress.set_flag(CASE_TEXT, true, Index::Visible);
    progress.set_text(CASE_TEXT, "Velkaspor case: " + sp.NAME);

    // What the worker would otherwise write while the interface may read it.
    PATHS.REPORT_FILE_PATH = report_path_for(path);
    RUN_RECORDS.REPORT_CAPTION = LONG_TITLE("Velkaspor output file: ", PATHS.REPORT_FILE_PATH);
    start_worker(path, std::move(checked));
    start_timer(RUN_RECORDS.RUN_TIMER, POLL_MS, THREADTIMER);
    GRAPH_STATE.CURRENT_PLOT = 1;
}

void THREADPROC(std::string case_path, std::string copy_of, std::optional<std::string> text) {
    try {
        // A run of a changed case reads its copy, but loads the user's case.
        const SplitPath sp = split_path(copy_of.empty() ? case_path : copy_of);
        P_MESSAGE("Loading case: " + rtrimmed(sp.NAME) + sp.EXTENSION);
        STATUS("Simulating ...");
        run_case(case_path, copy_of, std::move(text));
    } catch (const std::exception&) {
        // Only RunStopped ends a run on purpose, and run_case takes it. Any
        // other failure (memory) ends this run as an error rather than the
        // whole program, which holds the user's unsaved work.
        RUN_FILES.report.close();
        RUN_RESULT = false;
        RUN_ERROR = true;
        RUN_ACTIVE = false;
        STOP_REQUESTED = true;
    }
    hand_over_finished_run();
    WORKER_THREAD.ENDED = true;
}

void THREADTIMER() {
    const bool running = RUN_ACTIVE && !STOP_REQUESTED;
    if (running || !WORKER_THREAD.ENDED) {
        start_timer(RUN_RECORDS.RUN_TIMER, POLL_MS, THREADTIMER);
        return;
    }
    join_ended_worker();
    take_run_results();
    PROGRESS(-1, -1);
    pause_at_run_end();
    finish_run_outcome();
    show_case_after_run();
}

}  // namespace velkaspor
