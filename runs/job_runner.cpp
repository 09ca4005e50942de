#include "runs/job_runner.h"

#include <optional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/case_reader.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "output/worker.h"
#include "platform/temporary_file.h"
#include "platform/timers.h"
#include "runs/analysis.h"
#include "runs/job_checks.h"
#include "runs/job_model.h"
#include "runs/job_output.h"
#include "runs/job_page_steps.h"
#include "runs/job_users_case.h"
#include "runs/progress.h"
#include "runs/run_state.h"
#include "shell/case_model_bridge.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int MAIN_DIALOG = 101, SAVE_JOB_AS = 30046;
constexpr int PROGRESS_DIALOG = 108, JOB_BAR = 1019, CASE_TEXT = 1488, STEP_TEXT = 1024, OF_TEXT = 1025;
constexpr int OUTPUT_CONTROL_PAGE = 117, PRINTS_FIELD = 1067, SAVE_FLAG = 1090;
constexpr int FIRST_POLL_MS = 1000, POLL_MS = 100;

// What the job runner keeps between its polls (interface thread only).
struct JobRun {
    JobPaths paths;
    std::string step_base;      // files of the step that runs: step_base + ".tmp", ".res", ".tbl", ".sav"
    std::string step_text;      // the text of the step's case as written: what its run reads
    std::string report;         // the job report from the job's start to its end, else empty
    std::string step_save_file; // the save file the finished step's engine wrote
    int n_pe = 0;               // plot expressions of the finished step's plot table
    // From Run job to the job's end, each step's case is loaded more than
    // once: its reader's warnings are told once.
    std::optional<ReaderWarningsOnce> reader_warnings;
};
JobRun RUN;

std::string present_path() { return rtrim(CASE_FILE.CASE_FILE_PATH); }

// The settings every step's case is saved with: at least one print, so that
// the last output column holds the step's end values, and the save file
// through which the next step goes on from this one's end: the step's own,
// beside its other files, never one the case names (a job writes no file
// of the case's). The save reads the pages back into the case, so the
// pages are shown these settings (and the step's times) first: set in the
// case alone they would be lost.
void prepare_step_case() {
    CaseParameters& P = CASE_PARAMETERS;
    if (P.PRINTS <= 0) P.PRINTS = 1;
    P.SAVE = true;
    RUN_STRINGS.SAVE_FILE_NAME.clear();
    HOOKS.SHOW_PARAMETERS();
    DLGSETIVALUE(DLG(OUTPUT_CONTROL_PAGE), PRINTS_FIELD, P.PRINTS);
    DLG(OUTPUT_CONTROL_PAGE).set_flag(SAVE_FLAG, true);
}

// Saves the present case as overall step K's case file; false after a
// warning when it cannot be written.
bool save_step_case(int k) {
    RUN.step_base = job_step_base(RUN.paths.BASE, k);
    const std::string own = present_path();
    use_case_path(RUN.step_base + ".tmp");
    // The step's copy lies in the job's folder; its data files stay where they are.
    rebase_data_files(own, present_path());
    prepare_step_case();
    if (!SAVECASE(&RUN.step_text)) {
        WARN("Error saving Velkaspor Case " + present_path() + "\r" + case_save_failure() +
             "\rThe job cannot go on");
        return false;
    }
    show_case_path();
    CASE_FLAGS.CASE_MODIFIED = false;
    return true;
}

void show_job_progress(int k) {
    Dialog& d = DLG(PROGRESS_DIALOG);
    d.set_text(STEP_TEXT, "Step " + std::to_string(k));
    d.set_int(JOB_BAR, 100 * k / RUN_RECORDS.JOB_TOTAL_STEPS);
}

// Starts the worker on the step's saved case, the poll after DELAY ms.
void start_step(int delay) {
    CASE_ARRAYS.GRAPH_DATA.release();
    CASE_ARRAYS.SSD_RESULTS.release();
    // The last step may have ended its phase at 99 %, which disables Stop;
    // every step of the job can be stopped again.
    P_WITH_STOP();
    const std::string path = present_path();
    PATHS.REPORT_FILE_PATH = report_path_for(path);
    RUN_RECORDS.REPORT_CAPTION = LONG_TITLE("Velkaspor output file: ", PATHS.REPORT_FILE_PATH);
    start_worker(path, RUN.step_text);
    start_timer(RUN_RECORDS.RUN_TIMER, delay, JOBTIMER);
}

void close_job_report() {
    if (RUN.report.empty()) return;
    if (const int err = append_to_file(RUN.report, "---------\n"); err != 0)
        WARN("Unable to write the job file " + RUN.report + "\r" + write_refusal_cause(RUN.report, err));
    RUN.report.clear();
}

// Column K of JOB_END_CONC from the finished step's run: its end time and
// the concentrations at its last output. False (after the error box) when
// the step had more species than the first step's case.
bool record_step(int k) {
    const CaseParameters& P = FINISHED_RUN.PARAMETERS;
    FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
    if (!m.in_range(0, k)) return true;
    m(0, k) = P.TEND;
    if (P.N_SPECIES > m.ubound1()) {
        ERRORS("Too many species in case #" + std::to_string(k));
        return false;
    }
    const FArray2<double>& out = FINISHED_RUN.ARRAYS.OUTPUT_VALUES;
    for (int i = 1; i <= P.N_SPECIES; ++i)
        if (out.in_range(i, P.PRINTS)) m(i, k) = out(i, P.PRINTS);
    return true;
}

// The job's questions before it runs; false when the user cancels or a save
// asked for is not done.
bool saved_first() {
    if (!save_question(DLG(MAIN_DIALOG), " before leaving?")) return false;
    if (!JOB_FLAGS.JOB_MODIFIED) return true;
    const char answer =
        ASK_YNC("Do you want to save the job file " + rtrim(JOB_FLAGS.JOB_FILE_PATH) + " before leaving?");
    if (answer == 'C') return false;
    if (answer == 'Y' && HOOKS.VELKASPORJOBFILE) {
        HOOKS.VELKASPORJOBFILE(DLG(JOB_PAGE), SAVE_JOB_AS, Event::Click);
        return !JOB_FLAGS.JOB_MODIFIED;
    }
    return true;
}

// The job table and the job report, each with its two header lines; the
// report is closed by the job's end. False (after saying which and why) when
// one cannot be created.
bool create_job_files() {
    const JobPaths& p = RUN.paths;
    RUN.report.clear();
    for (const std::string& path : {p.TABLE, p.REPORT}) {
        const int err = create_job_file_head(path, p.BASE);
        if (err == 0) continue;
        WARN("Unable to create the job file " + path + "\r" + write_refusal_cause(path, err) + "\rThe job does not run");
        return false;
    }
    RUN.report = p.REPORT;
    return true;
}

// A step whose case lost a comparison as it was loaded (its data file no
// longer holds points, or is gone) would let the job end as a success
// without that comparison: what to say then, empty while none was lost.
std::string comparisons_lost(int overall_step, const std::string& case_file, int dropped) {
    if (dropped == 0) return {};
    return "The comparison of job step #" + std::to_string(overall_step) + " cannot be made: its case " + case_file +
           " lost " + std::to_string(dropped) + " SSD command(s) as it was loaded\r";
}

// The same for the step's case just loaded.
std::string comparisons_lost(int overall_step) {
    return comparisons_lost(overall_step, present_path(), LOAD_STATE.COMPARISONS_DROPPED);
}

// Asks before the job replaces files that no run of it wrote (a case's
// results under the job's names); false when the user keeps them.
bool may_replace_foreign_files(int total_steps) {
    const std::vector<std::string> foreign = files_not_of_the_job(RUN.paths, total_steps);
    if (foreign.empty()) return true;
    constexpr size_t LISTED = 8;
    std::string list;
    for (size_t i = 0; i < foreign.size() && i < LISTED; ++i) list += foreign[i] + "\r";
    if (foreign.size() > LISTED) list += "and " + std::to_string(foreign.size() - LISTED) + " more\r";
    // Yes gives the user's files to the job: only a deliberate Yes does.
    return ASK_NY_0("The job would replace files that it did not write:\r" + list + "Do you want to replace them?");
}

std::string step_word(int k) { return " of step " + std::to_string(k); }

// The step of the job's list that overall step M (of any cycle) runs.
size_t listed_step(const std::vector<StepInputs>& steps, int m) {
    return static_cast<size_t>((m - 1) % static_cast<int>(steps.size()));
}

// Overall step M's copy of its case may be the case file it was made from:
// the step has read it before it writes the copy. No other step may read it.
bool copy_of_own_case(const std::vector<StepInputs>& steps, int m, const std::string& copy) {
    const size_t own = listed_step(steps, m);
    if (!same_file(copy, steps[own].case_file)) return false;
    for (size_t j = 0; j < steps.size(); ++j) {
        if (j != own && same_file(copy, steps[j].case_file)) return false;
        for (const std::string& data : steps[j].data_files)
            if (same_file(copy, data)) return false;
    }
    return true;
}

// Every file the job writes, its own and each step's, is checked against
// every file a step reads before anything is written: a step whose input
// the job replaced would read the job's file in place of its own, and the
// input would be lost. False (after a message naming the step, its input and
// the file that would replace it) when one would.
bool job_replaces_no_input(const std::vector<StepInputs>& steps, int total_steps) {
    RunFileSet files;
    const JobPaths& p = RUN.paths;
    files.add_output(p.TABLE, "the job table");
    files.add_output(p.REPORT, "the job report");
    bool solver_messages = false;
    for (int m = 1; m <= total_steps; ++m) {
        const std::string base = job_step_base(p.BASE, m);
        if (!copy_of_own_case(steps, m, base + ".tmp")) files.add_output(base + ".tmp", "the case copy" + step_word(m));
        files.add_output(base + ".res", "the report" + step_word(m));
        files.add_output(base + ".tbl", "the plot table" + step_word(m));
        files.add_output(base + ".sav", "the save file" + step_word(m));
        const StepInputs& own = steps[listed_step(steps, m)];
        // One file, beside every step's copy, written by each step that asks for it.
        if (own.solver_messages && !solver_messages) {
            solver_messages = true;
            files.add_output(solver_message_path_for(base + ".tmp"), "the solver messages" + step_word(m));
        }
    }
    files.add_output(p.RESULTS, "the job results");
    for (size_t k = 0; k < steps.size(); ++k) {
        files.add_input(steps[k].case_file, "the case file" + step_word(static_cast<int>(k) + 1));
        for (const std::string& data : steps[k].data_files)
            files.add_input(data, "the data file" + step_word(static_cast<int>(k) + 1));
    }
    const std::optional<RunFileSet::Clash> clash = files.first_clash();
    if (!clash) return true;
    WARN("The job would replace " + clash->other.role + "\r" + clash->other.path + "\rby " + clash->written.role +
         "\r" + clash->written.path + "\rThe job does not run: rename the file, or save the job under another name.");
    return false;
}

// JOB_END_CONC for every step of every cycle, column 0 the start values of
// the first step's case.
void start_end_concentrations() {
    const CaseParameters& P = CASE_PARAMETERS;
    FArray2<double>& m = JOB_ARRAYS.JOB_END_CONC;
    m.allocate(0, P.N_SPECIES, 0, JOB_STATE.JOB_N_STEPS * JOB_STATE.JOB_CYCLES, 0.0);
    STORECON();
    // A CON( line the reader could not take leaves its species at 0 here;
    // the run of the step reports it.
    clear_error();
    const FArray<double>& start = CASE_ARRAYS.START_CONC;
    for (int i = 1; i <= P.N_SPECIES; ++i)
        if (start.in_range(i)) m(i, 0) = start(i);
}

void open_job_progress() {
    PROGRESS(0, 0);
    Dialog& d = DLG(PROGRESS_DIALOG);
    d.set_flag(JOB_BAR, true, Index::Visible);
    d.set_flag(CASE_TEXT, false, Index::Visible);
    d.set_int(JOB_BAR, 0, Index::RangeMin);
    d.set_int(JOB_BAR, 100, Index::RangeMax);
    d.set_text(OF_TEXT, "of " + std::to_string(RUN_RECORDS.JOB_TOTAL_STEPS));
    show_job_progress(1);
}

void end_job();

// The finished step's worker has ended: its plot table goes to the job
// table, then the next step is prepared and started, or the job ends.
void finish_step() {
    JobState& s = JOB_STATE;
    append_step_table(RUN.step_base + ".tbl", RUN.paths.TABLE);
    // The columns of the plot tables, as the last step that ran wrote them.
    const FinishedRun& run = FINISHED_RUN;
    if (RUN_RESULT) RUN.n_pe = run.PARAMETERS.N_PLOT_EXPRESSIONS;
    RUN.step_save_file = run.STRINGS.SAVE_FILE_NAME.empty() ? RUN.step_base + ".sav" : save_file_of_run(run.STRINGS);
    if (++s.JOB_STEP > s.JOB_N_STEPS) {
        ++s.JOB_CYCLE;
        s.JOB_STEP = 1;
    }
    RUN_RECORDS.JOB_OVERALL_STEP = (s.JOB_CYCLE - 1) * s.JOB_N_STEPS + s.JOB_STEP;
    // A step that ended without a result (its report could not be created)
    // has no end values to go on from: the job ends there, interrupted.
    if (RUN_ERROR || !RUN_RESULT || s.JOB_CYCLE > s.JOB_CYCLES) return end_job();
    if (!record_step(RUN_RECORDS.JOB_OVERALL_STEP - 1)) {
        RUN_ERROR = true;
        return end_job();
    }
    const std::string step_case = rtrim(JOB_ARRAYS.JOB_CASEFILES(s.JOB_STEP));
    STOP_REQUESTED = false;
    if (load_step_case(step_case, false) != StepCase::Loaded) {
        WARN("Error loading case " + step_case);
        RUN_ERROR = true;
        return end_job();
    }
    if (const std::string lost = comparisons_lost(RUN_RECORDS.JOB_OVERALL_STEP); !lost.empty()) {
        ERRORS(lost + "The job cannot go on");
        RUN_ERROR = true;
        return end_job();
    }
    // Without the finished step's end state the next step would start
    // again from its case's own values: the job would report rows that
    // never followed one another.
    if (!carry_over_save_file(RUN.step_save_file, JOB_ARRAYS.JOB_DURATION(s.JOB_STEP))) {
        ERRORS("The end state of job step #" + std::to_string(RUN_RECORDS.JOB_OVERALL_STEP - 1) +
               " cannot be read from " + RUN.step_save_file + "\rThe job cannot go on");
        RUN_ERROR = true;
        return end_job();
    }
    CASE_PARAMETERS.MAXPLOTSTEPS = s.JOB_MAXPLOTSTEPS;
    RUN_ACTIVE = save_step_case(RUN_RECORDS.JOB_OVERALL_STEP);
    if (!RUN_ACTIVE) {
        RUN_ERROR = true;
        return end_job();
    }
    LOG.line("Analysing " + present_path());
    RUN_ERROR = false;
    show_job_progress(RUN_RECORDS.JOB_OVERALL_STEP);
    start_step(POLL_MS);
}

void end_job() {
    const bool success = RUN_RESULT && !RUN_ERROR;
    if (success && !record_step(RUN_RECORDS.JOB_OVERALL_STEP - 1)) RUN_ERROR = true;
    PROGRESS(-1, -1);
    pause_at_run_end();
    if (!join_job_graph_data(RUN.paths.TABLE, RUN.n_pe)) CASE_PARAMETERS.N_STORED_POINTS = -1;
    // The graph shows the comparisons of the step that ran last.
    CASE_ARRAYS.SSD_RESULTS = FINISHED_RUN.ARRAYS.SSD_RESULTS;
    const bool written_ok = RUN_RESULT && !RUN_ERROR;
    finish_run_outcome();
    if (written_ok) {
        const JobState& s = JOB_STATE;
        // The results are a table for the user; "Last saved" keeps reading
        // the last step's save file, which holds the end concentrations in
        // the form a case takes.
        if (!write_job_results(RUN.paths.RESULTS, RUN.paths.BASE, JOB_ARRAYS.JOB_END_CONC,
                               FINISHED_RUN.ARRAYS.SPECIES_NAMES,
                               JOB_ARRAYS.JOB_END_CONC.ubound1(), s.JOB_N_STEPS, RUN_RECORDS.JOB_TOTAL_STEPS))
            WARN("Unable to write the job results file " + RUN.paths.RESULTS);
    }
    close_job_report();
    show_save_tip_after_run();
    give_back_users_case();
    RUN.reader_warnings.reset();
    // The job's graph is drawn under the plot commands of the case shown,
    // and its end state taken by "Last saved": only a case that agrees with
    // the job's steps fits them.
    const bool species_fit = CHECK_RNA(false);
    if (!species_fit || !CHECK_PE(false) || !CHECK_PLOTS(false)) CASE_ARRAYS.GRAPH_DATA.release();
    if (written_ok) note_job_save_file(species_fit);
}

}  // namespace

void VELKASPORJOBSTART(Dialog&, int, Event KIND) {
    if (KIND != Event::Click) return;
    if (analysis_busy() || last_run_finishing() || JOB_STATE.JOB_N_STEPS <= 0) return;
    ReaderWarningsOnce reader_warnings;
    if (!saved_first()) return;
    keep_users_case();
    // Every way out before the job runs gives the user's case back.
    JobState& s = JOB_STATE;
    RUN.paths = job_paths(JOB_FLAGS.JOB_FILE_PATH);
    const int total_steps = s.JOB_CYCLES * s.JOB_N_STEPS;
    // Whatever refuses the job does so before a step's case is corrected in
    // its file: a refused job leaves the user's files as they were.
    const auto may_run = [total_steps](const std::vector<StepInputs>& steps) {
        const std::string lost = comparisons_lost(1, steps[0].case_file, steps[0].comparisons_dropped);
        if (!lost.empty()) {
            WARN(lost + "The job does not run");
            return false;
        }
        return job_replaces_no_input(steps, total_steps) && may_replace_foreign_files(total_steps);
    };
    if (!JOB_CHECK(may_run)) return give_back_users_case();
    s.JOB_CYCLE = s.JOB_STEP = 1;
    RUN_RECORDS.JOB_OVERALL_STEP = 1;
    const std::string first_case = rtrim(JOB_ARRAYS.JOB_CASEFILES(1));
    STOP_REQUESTED = false;
    const bool loaded = load_step_case(first_case, false) == StepCase::Loaded;
    s.JOB_MAXPLOTSTEPS = CASE_PARAMETERS.MAXPLOTSTEPS;
    if (!loaded) {
        WARN("Error loading case " + first_case);
        return give_back_users_case();
    }
    // Its data file may have gone since the check.
    if (const std::string lost = comparisons_lost(1); !lost.empty()) {
        WARN(lost + "The job does not run");
        return give_back_users_case();
    }
    if (!create_job_files()) return give_back_users_case();
    start_end_concentrations();
    CaseParameters& P = CASE_PARAMETERS;
    P.TSTART = JOB_ARRAYS.JOB_TSTART(1);
    P.TEND = P.TSTART + JOB_ARRAYS.JOB_DURATION(1);
    RUN_ACTIVE = save_step_case(1);
    if (!RUN_ACTIVE) {
        close_job_report();
        return give_back_users_case();
    }
    LOG.line("------------------");
    LOG.line("Analysing " + present_path());

    RUN_RECORDS.JOB_TOTAL_STEPS = s.JOB_CYCLES * s.JOB_N_STEPS;
    RUN_ERROR = false;
    RUN_RECORDS.JOB_MODE = true;
    // The graph marks the steps of the job that ran, whatever is edited later.
    RUN_RECORDS.JOB_RUN_DURATIONS.clear();
    for (int k = 1; k <= s.JOB_N_STEPS; ++k) RUN_RECORDS.JOB_RUN_DURATIONS.push_back(JOB_ARRAYS.JOB_DURATION(k));
    RUN_RECORDS.JOB_RUN_CYCLES = s.JOB_CYCLES;
    RUN.n_pe = CASE_PARAMETERS.N_PLOT_EXPRESSIONS;
    PROGRESSBAR_RESET();
    open_job_progress();
    RUN.reader_warnings.emplace();
    start_step(FIRST_POLL_MS);
    GRAPH_STATE.CURRENT_PLOT = 1;
}

void JOBTIMER() {
    const bool running = RUN_ACTIVE && !RUN_ERROR && !STOP_REQUESTED;
    if (running || !WORKER_THREAD.ENDED) {
        start_timer(RUN_RECORDS.RUN_TIMER, POLL_MS, JOBTIMER);
        return;
    }
    join_ended_worker();
    finish_step();
}

}  // namespace velkaspor
