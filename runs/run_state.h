// What the interface thread and a run's worker share besides the engine's
// run flags (RUN_ACTIVE, STOP_REQUESTED, RUN_ERROR, RUN_RESULT in
// engine/ui_services.h): the poll timer's id, the worker thread, and the
// texts and job counters the progress dialog reads.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"

namespace velkaspor {

// The worker thread of the last run. ENDED is the worker's very last
// write, so the poll knows it may join without waiting.
struct WorkerThread {
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // At program end: joins a worker that has ended, lets go of one that
    // has not (it must not take the process down with std::terminate).
    ~WorkerThread();

    std::thread thread;
    std::atomic<bool> ENDED{true};
};
extern WorkerThread WORKER_THREAD;

// The case data of the last run as its worker left them: the case as the
// engine read it, its end values and its results. The worker's own data
// die with its thread; it moves them here as it ends, before ENDED, and the
// interface thread reads them only once it has joined the worker.
struct FinishedRun {
    CaseParameters PARAMETERS;
    RunStrings STRINGS;
    CaseArrays ARRAYS;
};
extern FinishedRun FINISHED_RUN;

// On the worker: moves its case data into FINISHED_RUN.
void hand_over_finished_run();
// On the interface thread, after the join: the results the pages show (the
// graph data, the comparison values, the plot points stored) go to the
// user's case, which the run never touched.
void take_run_results();

struct RunRecords {
    int RUN_TIMER = 0;                // id of the pending poll timer, 0 = none
    std::string REPORT_CAPTION;       // "Velkaspor output file: " and the report path, 100 characters at most
    // Jobs: the progress estimate in a job counts steps, not percent.
    // Set when a job starts, cleared when a single analysis starts.
    bool JOB_MODE = false;
    int JOB_OVERALL_STEP = 0;         // the step being run, counted over all cycles (total + 1 after the last)
    int JOB_TOTAL_STEPS = 0;          // steps of all cycles
    // The steps of the job that ran last, for the graph's step marks: each
    // step's duration (s) and the cycles.
    std::vector<double> JOB_RUN_DURATIONS;
    int JOB_RUN_CYCLES = 1;
    // Pause between closing the progress dialog and showing the outcome, so
    // that the user sees the run end (ms).
    int RUN_END_PAUSE_MS = 1000;
};
extern RunRecords RUN_RECORDS;

}  // namespace velkaspor
