#include "runs/job_model.h"

#include <algorithm>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "casemodel/slot_lists.h"
#include "shell/hooks.h"
#include "shell/windows.h"

namespace velkaspor {

JobArrays JOB_ARRAYS;
JobState JOB_STATE;

namespace {

constexpr int JOB_PAGE = 154, JOB_LIST = 1479, FILE_LABEL = 1483, CYCLES_SPIN = 1485, CYCLES_BUDDY = 1484;
constexpr int ROW_LENGTH = 260;
// A first allocation fits the job exactly; later ones leave room for a few
// more steps, since steps are mostly added one at a time.
constexpr int GROWTH_ROOM = 3;

const char* const NO_CASE = "-";
constexpr double NO_START = -1.0;

void make_steps(int capacity) {
    JobArrays& a = JOB_ARRAYS;
    a.JOB_CASEFILES.allocate(1, capacity, NO_CASE);
    a.JOB_DURATION.allocate(1, capacity, 0.0);
    a.JOB_TSTART.allocate(1, capacity, NO_START);
    a.JOB_LIST_ROWS.allocate(0, capacity, NO_CASE);
}

template <class T>
void grow(FArray<T>& array, int capacity, const T& initial) {
    const int old_high = array.ubound();
    array.resize_keep(capacity);
    for (int i = old_high + 1; i <= capacity; ++i) array(i) = initial;
}

// Scientific notation, 14 wide, 7 digits after the point; a positive value
// keeps its leading blank.
std::string job_time(double seconds) { return edit::ES(seconds, 14, 7); }

}  // namespace

void ENSURE_JOBS(int N) {
    JobState& s = JOB_STATE;
    if (N <= s.JOB_CAPACITY) return;
    JobArrays& a = JOB_ARRAYS;
    if (s.JOB_CAPACITY > 0) {
        const int capacity = N + GROWTH_ROOM;
        grow(a.JOB_CASEFILES, capacity, std::string(NO_CASE));
        grow(a.JOB_DURATION, capacity, 0.0);
        grow(a.JOB_TSTART, capacity, NO_START);
        grow(a.JOB_LIST_ROWS, capacity, std::string(NO_CASE));
        s.JOB_CAPACITY = capacity;
        return;
    }
    make_steps(N);
    s.JOB_CAPACITY = N;
}

void release_job_steps() {
    JobArrays& a = JOB_ARRAYS;
    a.JOB_CASEFILES.release();
    a.JOB_DURATION.release();
    a.JOB_TSTART.release();
    a.JOB_LIST_ROWS.release();
    JOB_STATE.JOB_CAPACITY = 0;
}

std::string job_header_row() { return "Step\tT_start (sec)\tDuration (sec)\tCase file"; }

std::string job_step_row(int K) {
    const JobArrays& a = JOB_ARRAYS;
    const std::string row = "  " + std::to_string(K) + "\t" + job_time(a.JOB_TSTART(K)) + "\t" +
                            job_time(a.JOB_DURATION(K)) + "\t" + a.JOB_CASEFILES(K);
    return cut(row, ROW_LENGTH);
}

void rebuild_job_start_times() {
    JobArrays& a = JOB_ARRAYS;
    double t = 0.0;
    for (int k = 1; k <= JOB_STATE.JOB_N_STEPS; ++k) {
        if (a.JOB_TSTART(k) != t) JOB_FLAGS.JOB_MODIFIED = true;
        a.JOB_TSTART(k) = t;
        a.JOB_LIST_ROWS(k) = job_step_row(k);
        t += a.JOB_DURATION(k);
    }
}

void record_first_step_species_and_pe() {
    JobState& s = JOB_STATE;
    JobArrays& a = JOB_ARRAYS;
    const int n_species = std::max(CASE_PARAMETERS.N_SPECIES, 0);
    s.JOB_N_SPECIES = n_species;
    a.JOB_SPECIES.allocate(1, n_species);
    for (int i = 1; i <= n_species; ++i) a.JOB_SPECIES(i) = CASE_ARRAYS.SPECIES_NAMES(i);
    const int n_pe = std::max(SLOT_LISTS.PE_LIST_CAPACITY, 0);
    s.JOB_N_PE = n_pe;
    a.JOB_PE_LIST.allocate(1, n_pe);
    for (int j = 1; j <= n_pe; ++j) a.JOB_PE_LIST(j) = SLOT_LISTS.PE_LIST(j);
}

void record_job_plot_lines() {
    const int n = std::max(CASE_PARAMETERS.N_PLOT_COMMANDS, 0);
    JOB_STATE.JOB_N_PLOTS = n;
    JOB_ARRAYS.JOB_PLOT_LINES.allocate(1, n);
    for (int i = 1; i <= n; ++i) JOB_ARRAYS.JOB_PLOT_LINES(i) = CASE_ARRAYS.PLOT_LINES(i);
}

std::string case_name_and_extension() {
    return name_and_extension(CASE_FILE.CASE_FILE_PATH);
}

void SHOW_JOB_STEPS() {
    Dialog& page = DLG(JOB_PAGE);
    JobState& s = JOB_STATE;
    s.JOB_CYCLES = std::clamp(s.JOB_CYCLES, JOB_CYCLES_MIN, JOB_CYCLES_MAX);
    page.set_int(CYCLES_SPIN, JOB_CYCLES_MIN, Index::RangeMin);
    page.set_int(CYCLES_SPIN, JOB_CYCLES_MAX, Index::RangeMax);
    page.set_int(CYCLES_SPIN, s.JOB_CYCLES);
    page.set_text(CYCLES_BUDDY, std::to_string(s.JOB_CYCLES));
    if (!JOB_FLAGS.JOB_PRESENT) return;
    // The steps may have no arrays yet when the job has none.
    if (s.JOB_N_STEPS > s.JOB_CAPACITY) s.JOB_N_STEPS = s.JOB_CAPACITY;
    rebuild_job_start_times();
    if (s.JOB_CAPACITY > 0) JOB_ARRAYS.JOB_LIST_ROWS(0) = job_header_row();
    // The label follows the flag, which the start times may just have set.
    page.set_text(1482, JOB_FLAGS.JOB_MODIFIED ? "Job file   *" : "Job file");
    page.set_text(FILE_LABEL, JOB_FLAGS.JOB_FILE_PATH);
    page.set_tab_stops(JOB_LIST, {25, 90, 155});
    page.set_int(JOB_LIST, 0, Index::Count);
    page.set_text(JOB_LIST, job_header_row(), Index::AddEntry);
    for (int k = 1; k <= s.JOB_N_STEPS; ++k) page.set_text(JOB_LIST, JOB_ARRAYS.JOB_LIST_ROWS(k), Index::AddEntry);
}

void REFRESH_JOB_DURATIONS() {
    if (!JOB_FLAGS.CASE_TIMES_EDITED || JOB_STATE.JOB_N_STEPS <= 0) return;
    // A step runs its case as the file holds it, and a job loaded again
    // takes its durations from the files: edited times count once they are
    // saved (the mark stays until then), never when they are dropped.
    if (case_unsaved()) return;
    const double d = CASE_PARAMETERS.TEND - CASE_PARAMETERS.TSTART;
    JobArrays& a = JOB_ARRAYS;
    for (int k = 1; k <= std::min(JOB_STATE.JOB_N_STEPS, JOB_STATE.JOB_CAPACITY); ++k) {
        if (!same_file(a.JOB_CASEFILES(k), rtrim(CASE_FILE.CASE_FILE_PATH))) continue;
        if (a.JOB_DURATION(k) != d) JOB_FLAGS.JOB_MODIFIED = true;
        a.JOB_DURATION(k) = d;
    }
    if (JOB_STATE.JOB_N_STEPS <= JOB_STATE.JOB_CAPACITY) rebuild_job_start_times();
    JOB_FLAGS.CASE_TIMES_EDITED = false;
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace velkaspor
