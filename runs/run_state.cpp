/*
 * Defines the shared run globals, moves the worker's case data into FINISHED_RUN, and later moves
 * the shown results back into the user's case.
 */
#include "runs/run_state.h"

namespace velkaspor {

WorkerThread WORKER_THREAD;
RunRecords RUN_RECORDS;
FinishedRun FINISHED_RUN;

void hand_over_finished_run() {
    FINISHED_RUN.PARAMETERS = std::move(CASE_PARAMETERS);
    FINISHED_RUN.STRINGS = std::move(RUN_STRINGS);
    FINISHED_RUN.ARRAYS = std::move(CASE_ARRAYS);
}

void take_run_results() {
    CaseArrays& run = FINISHED_RUN.ARRAYS;
    CASE_ARRAYS.GRAPH_DATA = std::move(run.GRAPH_DATA);
    // The run's comparison block is written from its own values yet.
    CASE_ARRAYS.SSD_RESULTS = run.SSD_RESULTS;
    // Only the stored point count comes from the run's parameters; all other user parameters stay
    // as they were.
    CASE_PARAMETERS.N_STORED_POINTS = FINISHED_RUN.PARAMETERS.N_STORED_POINTS;
}

WorkerThread::~WorkerThread() {
    if (!thread.joinable()) return;
    if (ENDED) thread.join();
    else thread.detach();
}

}  // namespace velkaspor
