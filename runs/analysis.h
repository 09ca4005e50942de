// One analysis of the case in memory: the Analyze command saves a changed
// case beside its file as ".tmp", reloads it, and runs the engine on a
// worker thread behind the progress dialog; a one-shot poll on the
// interface thread notices the worker's end and finishes the run as a
// success, an interrupted run or an error, showing the report and loading
// the case again.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// Callback of the Analyze command (1013 of the main dialog, Ctrl+F5).
void VELKASPORGO(Dialog& DLG, int ID, Event KIND);

// The worker thread's procedure: runs the case file and sets
// STOP_REQUESTED, then WORKER_THREAD.ENDED, as its last actions.
void THREADPROC(std::string case_path);

// The poll (every 100 ms while the run goes on), on the interface thread.
void THREADTIMER();

// True while the last run is still ending (its worker or its poll).
bool last_run_finishing();

}  // namespace velkaspor
