// The job in memory: an ordered list of steps (a case file each, with its
// start in job time and its duration, in seconds), repeated JOB_CYCLES
// times, and the first step's reference data that every later step must
// match. The job's flags and path (JOB_PRESENT, JOB_MODIFIED, JOB_SAVED,
// JOB_OPEN for the job layout, JOB_FILE_PATH) and CASE_TIMES_EDITED live in
// JOB_FLAGS (shell/shell_state.h), where the shell reads them.
// Interface thread only; the worker never touches the job.
#pragma once

#include <string>

#include "casedata/farray.h"

namespace velkaspor {

struct JobArrays {
    // Per step, 1..JOB_CAPACITY (rows 0..JOB_CAPACITY); grown together by ENSURE_JOBS.
    FArray<std::string> JOB_CASEFILES;   // full path of the step's case file
    FArray<double> JOB_DURATION;         // TEND - TSTART of the step's case, s
    FArray<double> JOB_TSTART;           // start in job time: sum of the durations before, s
    FArray<std::string> JOB_LIST_ROWS;   // 0 the header row, k the row of step k
    // The first step's reference data.
    FArray<std::string> JOB_SPECIES;     // 1..JOB_N_SPECIES: SPECIES_NAMES(1..N_SPECIES)
    FArray<std::string> JOB_PE_LIST;     // 1..JOB_N_PE: the whole PE_LIST, blank slots included
    FArray<std::string> JOB_PLOT_LINES;  // 1..JOB_N_PLOTS: the job's plot commands
    FArray<std::string> JOB_IDENT_LINES; // 1..JOB_N_IDENT: identification lines of the job file
    FArray2<double> JOB_END_CONC;        // (0..N_SPECIES, 0..steps run): end time and concentrations
};
extern JobArrays JOB_ARRAYS;

struct JobState {
    int JOB_N_STEPS = 0;
    int JOB_CAPACITY = 0;        // length of the per-step arrays, 0 = none
    int JOB_CYCLES = 1;          // runs of the step list, 1..100
    int JOB_SELECTED_ROW = -1;   // selected job list row: -1 none, 0 the header, k step k
    int JOB_N_SPECIES = 0;
    int JOB_N_PE = 0;
    int JOB_N_PLOTS = 0;         // 0: no reference plot commands recorded yet
    int JOB_N_IDENT = 0;
    int JOB_CYCLE = 0;           // cycle and step being run (job runner)
    int JOB_STEP = 0;
    int JOB_MAXPLOTSTEPS = 0;    // MAXPLOTSTEPS of the first step at job start
    std::string JOB_FOLDER;      // folder of JOB_FILE_PATH with its separator
};
extern JobState JOB_STATE;

// Lowest and highest number of cycles.
inline constexpr int JOB_CYCLES_MIN = 1, JOB_CYCLES_MAX = 100;

// Makes the per-step arrays hold at least N steps: a first allocation gets
// exactly N, a later growth N + 3; new entries are "-", -1.0 and 0.0.
void ENSURE_JOBS(int N);
// Drops the per-step arrays (JOB_CAPACITY 0); a new job starts from here.
void release_job_steps();

// The header row of the job list, and the row of step K from its start,
// duration and case path.
std::string job_header_row();
std::string job_step_row(int K);
// Start times as running sums of the durations (step 1 at 0) and the rows
// rebuilt; a start time that changes marks the job modified.
void rebuild_job_start_times();

// Reference data taken from the case in memory: its species and its whole
// plot-expression slot list; its plot commands.
void record_first_step_species_and_pe();
void record_job_plot_lines();

// The present case's file name with its extension, as the job's messages
// name it.
std::string case_name_and_extension();

// The job part of the page refresh: the cycles spin, the start times and
// rows, the job file label and the job list of the Job Control page.
void SHOW_JOB_STEPS();
// After an edit of the case's times, once the case is saved, and after any
// save of the case over a file (which sets CASE_TIMES_EDITED: the file's
// times may be another case's until then): every step whose case file is
// the present case's file, in any spelling, gets its duration again, then
// the start times follow and the pages are refreshed. Only when
// CASE_TIMES_EDITED is set, the job has steps and the case's file holds it;
// the mark stays until then.
void REFRESH_JOB_DURATIONS();

}  // namespace velkaspor
