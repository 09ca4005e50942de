// Reading a job file into the job model. Every step's case is loaded as its
// step is read: its duration is taken from the case, and a later step must
// have the first step's species (the job keeps one matrix of end
// concentrations by species).
#include <algorithm>
#include <optional>
#include <string>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/reader_lists.h"
#include "casemodel/reader_work.h"
#include "runs/job_checks.h"
#include "runs/job_file.h"
#include "runs/job_model.h"
#include "runs/job_page_steps.h"
#include "shell/case_model_bridge.h"
#include "shell/command_handler.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

// Step numbers above this are refused: a job that long is a damaged file,
// and its arrays would be made that long.
constexpr int MAX_JOB_STEP = 10000;
// The identification lines grow by this many at a time.
constexpr int IDENT_GROWTH = 10;

std::string upper(std::string text) {
    CAPS(text);
    return text;
}

bool starts_with(const std::string& text, std::string_view head) { return text.compare(0, head.size(), head) == 0; }

// TEXT with its first N characters upper-cased.
std::string upper_head(const std::string& text, size_t n) {
    std::string head = text.substr(0, n);
    CAPS(head);
    return head + text.substr(head.size());
}

// The first item of TEXT read free-format: blanks before it skipped, ended
// by a blank, comma or tab.
std::string first_item(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_first_of(" \t,", start) - start);
}

std::optional<double> free_real(const std::string& text) {
    const std::string item = first_item(text);
    if (item.empty()) return std::nullopt;
    return edit::read_real(item);
}

std::optional<int> free_int(const std::string& text) {
    const std::string item = first_item(text);
    if (item.empty()) return std::nullopt;
    return edit::read_int(item);
}

enum class CaseStep { Taken, Cancelled, Failed };

class JobFileReader {
public:
    explicit JobFileReader(bool ask) : ask_(ask) {}
    bool load();

private:
    bool next();
    bool fail(const std::string& why);
    bool fail_here(const std::string& why) { return fail("line " + std::to_string(in_.line_number()) + ": " + why); }
    void read_identification();
    bool read_steps();
    bool dispatch(bool& failed);
    CaseStep take_case();
    bool take_plot_commands();
    bool take_cycles();
    bool end_line() const { return have_line_ && upper(rtrim(line_)) == "$END JOB"; }

    bool ask_;
    InputChannel in_;
    std::string path_;
    std::string line_;
    bool have_line_ = false;  // the last read gave a line
    std::string fault_;       // what made the step list end early
    int step_ = 0;
    double tstart_ = 0.0, duration_ = 0.0;  // the values read last
};

bool JobFileReader::next() {
    have_line_ = in_.read_line(line_);
    return have_line_;
}

bool JobFileReader::fail(const std::string& why) {
    // Where the file went wrong, so that it can be mended by hand.
    if (ask_) WARN("Error loading jobfile " + path_ + "\r" + why);
    in_.close();
    HOOKS.SHOW_PARAMETERS();
    return false;
}

void JobFileReader::read_identification() {
    JobState& s = JOB_STATE;
    FArray<std::string>& lines = JOB_ARRAYS.JOB_IDENT_LINES;
    s.JOB_N_IDENT = 0;
    while (next() && !starts_with(line_, "$")) {
        if (is_blank(line_) && s.JOB_N_IDENT == 0) continue;  // blank lines before the first are dropped
        ++s.JOB_N_IDENT;
        if (!lines.allocated() || lines.ubound() < s.JOB_N_IDENT) lines.resize_keep(s.JOB_N_IDENT + IDENT_GROWTH - 1);
        lines(s.JOB_N_IDENT) = rtrim(line_);
    }
}

bool JobFileReader::load() {
    JOB_FLAGS.JOB_MODIFIED = false;
    path_ = rtrim(JOB_FLAGS.JOB_FILE_PATH);
    if (path_.empty() || in_.open(path_) != 0) {
        if (ask_) WARN("Can't open jobfile " + path_);
        return false;
    }
    JobState& s = JOB_STATE;
    s.JOB_FOLDER = job_folder(path_);
    s.JOB_N_STEPS = 0;
    s.JOB_N_PLOTS = 0;
    s.JOB_CYCLES = 1;
    // A reference left by another job must not pass this job's steps.
    s.JOB_N_SPECIES = s.JOB_N_PE = 0;
    if (!next()) return fail("the file is empty");
    if (upper(line_.substr(0, 5)) != "$VELK") return fail_here("\"$Velkaspor Job\" expected");
    read_identification();
    if (!have_line_) return fail("the file ends before \"$Job List\"");
    if (!starts_with(upper(line_), "$JOB ")) return fail_here("\"$Job List\" expected");
    next();
    if (!read_steps()) return false;
    if (!end_line()) {
        if (!fault_.empty()) return fail(fault_);
        return have_line_ ? fail_here("\"$End Job\" expected") : fail("the file ends before \"$End Job\"");
    }
    in_.close();
    if (s.JOB_CAPACITY > 0) JOB_ARRAYS.JOB_LIST_ROWS(0) = job_header_row();
    HOOKS.SHOW_PARAMETERS();
    return true;
}

// The steps, from the line after the step-list header up to the line that
// is no step line (the end line of a sound file). False when the load
// already ended (its message given).
bool JobFileReader::read_steps() {
    // Only step lines after the first are seen upper-cased (by the dispatch).
    while (have_line_ && starts_with(line_, "STEP ")) {
        const std::optional<int> number = free_int(trim(sub_from(line_, 5)).substr(0, 10));
        if (!number) {
            fault_ = "line " + std::to_string(in_.line_number()) + ": unreadable step number";
            return true;
        }
        if (*number < 1 || *number > MAX_JOB_STEP) {
            fail_here("step number " + std::to_string(*number) + " outside 1.." + std::to_string(MAX_JOB_STEP));
            return false;
        }
        // Steps are numbered 1, 2, 3, ...: a number left out would make a
        // step without a case, one repeated or going back would drop steps.
        if (*number != step_ + 1) {
            fail_here("step number " + std::to_string(*number) + " where step " + std::to_string(step_ + 1) +
                      " is expected");
            return false;
        }
        step_ = *number;
        if (!next()) return true;
        bool failed = false;
        while (dispatch(failed)) {
        }
        if (failed) return false;
    }
    return true;
}

// Acts on the current line of a step; true when the next line is to be
// dispatched too, false when it goes to the step-line test (FAILED: the
// load has ended).
bool JobFileReader::dispatch(bool& failed) {
    line_ = upper_head(line_, 5);
    const std::string key = line_.substr(0, 5);
    if (key == "TSTAR" || key == "DURAT") {
        const bool start = key == "TSTAR";
        const std::optional<double> value = free_real(sub_from(line_, start ? 8 : 10));
        if (!value) {
            failed = true;
            fail_here(std::string(start ? "start time" : "duration") + " unreadable");
            return false;
        }
        (start ? tstart_ : duration_) = *value;
        return next();
    }
    if (key == "CASEF") {
        const CaseStep taken = take_case();
        if (taken == CaseStep::Cancelled) {
            in_.close();
            failed = true;
            return false;
        }
        if (taken == CaseStep::Failed) {
            failed = true;
            return false;
        }
        return next();
    }
    if (key == "STEP ") return false;
    if (key == "$GRAP") return take_plot_commands();
    if (key == "$OUTP") {
        if (take_cycles()) return next();
        failed = true;
        return false;
    }
    if (key == "$END ") {
        if (CASE_FLAGS.CASE_PRESENT) SETSTATUSTEXT(2, "Case file [" + case_name_and_extension() + "] loaded");
        rebuild_job_start_times();
        return false;
    }
    WARN("Unexpected line in Job file " + path_ + "\r" + trim(line_));
    fault_ = "line " + std::to_string(in_.line_number()) + " is no line of a job file";
    return false;
}

CaseStep JobFileReader::take_case() {
    // A line longer than the reader keeps would name another case.
    if (in_.record_length() > LINE_LENGTH) {
        fail_here("the case file's line of " + std::to_string(in_.record_length()) + " characters is longer than " +
                  std::to_string(LINE_LENGTH));
        return CaseStep::Failed;
    }
    std::string path = job_case_path(line_, JOB_STATE.JOB_FOLDER);
    if (!file_exists(path)) {
        if (!ask_) return CaseStep::Cancelled;
        WARN("The case file " + rtrim(path) + "\rin job " + path_ + " does not exist\rselect another for step #" +
             std::to_string(step_));
        const std::string chosen =
            rtrim(FIND_FILEW(DLG(JOB_PAGE).window(), path, "Velkaspor case for next job step", CASE_FILTER));
        if (chosen.empty()) {
            HOOKS.SHOW_PARAMETERS();
            return CaseStep::Cancelled;
        }
        path = chosen;
        JOB_FLAGS.JOB_MODIFIED = true;
    }
    // A case the reader kept with its listed errors is the step's, with the
    // duration the file gives; one it refused is no step at all.
    const StepCase taken = load_step_case(path);
    if (taken == StepCase::Refused) {
        fail("step " + std::to_string(step_) + ", line " + std::to_string(in_.line_number()) + ": the case file " +
             rtrim(path) + " cannot be loaded");
        return CaseStep::Failed;
    }
    ENSURE_JOBS(step_);
    JobState& s = JOB_STATE;
    JobArrays& a = JOB_ARRAYS;
    s.JOB_N_STEPS = step_;
    a.JOB_TSTART(step_) = tstart_;
    a.JOB_DURATION(step_) = taken == StepCase::Loaded ? CASE_PARAMETERS.TEND - CASE_PARAMETERS.TSTART : duration_;
    a.JOB_CASEFILES(step_) = path;
    if (step_ == 1) {
        record_first_step_species_and_pe();
        return CaseStep::Taken;
    }
    if (CHECK_RNA(false)) return CaseStep::Taken;
    WARN("The list of species differs from the species in a previous case\rIt must be corrected for the case file " +
         case_name_and_extension() + " to be accepted");
    fail("step " + std::to_string(step_) + ", line " + std::to_string(in_.line_number()) + ": species differ");
    return CaseStep::Failed;
}

// The graphics section: the job's reference plot commands. True when the
// line after them is to be dispatched.
bool JobFileReader::take_plot_commands() {
    if (!next()) return false;
    if (!starts_with(upper_head(line_, 4), "PLOT(")) return true;
    line_ = upper_head(line_, 4);
    JobState& s = JOB_STATE;
    const int earlier = s.JOB_N_PLOTS;
    int count = 0, length = 0;
    bool at_end = false;
    COLLECTLIST(in_, "PLOT(", count, length, line_, at_end);
    const FArray<std::string>& buffer = READER_WORK.LIST_BUFFER;
    if (earlier > 0 && count > 0) WARN("Misplaced PLOT-command(s) at\r" + buffer(1));
    JOB_ARRAYS.JOB_PLOT_LINES.allocate(1, count);
    for (int i = 1; i <= count; ++i) JOB_ARRAYS.JOB_PLOT_LINES(i) = buffer(i);
    s.JOB_N_PLOTS = count;
    have_line_ = !at_end;
    return have_line_;
}

bool JobFileReader::take_cycles() {
    if (!next()) return fail("the file ends in its output section");
    const std::string line = upper(line_);
    const int equals = index_of(line, "=");
    const std::optional<int> cycles = equals > 1 ? free_int(sub_from(line, equals + 1)) : std::nullopt;
    if (equals <= 1 || rtrim(line.substr(0, static_cast<size_t>(equals - 1))) != "CYCLES" || !cycles)
        return fail_here("\"CYCLES=\" and a number expected");
    JOB_STATE.JOB_CYCLES = std::clamp(*cycles, JOB_CYCLES_MIN, JOB_CYCLES_MAX);
    return true;
}

}  // namespace

bool LOADJOB(bool ASK) {
    // Steps that share a case load it once each: its warnings come once.
    const ReaderWarningsOnce reader_warnings;
    return JobFileReader(ASK).load();
}

}  // namespace velkaspor
