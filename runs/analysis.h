// One analysis of the case in memory: the Analyze command saves a changed
// case beside its file as ".tmp", reads that file as the run will (giving
// the user's case back afterwards), and runs the engine on a worker thread
// behind the progress dialog; a one-shot poll on the interface thread
// notices the worker's end and finishes the run as a success, an
// interrupted run or an error, showing the report and the run's results
// beside the user's case, which the run never touched.
#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"

namespace velkaspor {

// Callback of the Analyze command (1013 of the main dialog, Ctrl+F5).
void VELKASPORGO(Dialog& DLG, int ID, Event KIND);

// The worker thread's procedure: runs the case file (a copy of the user's
// file COPY_OF, when not blank) in the worker's own case data, sets
// STOP_REQUESTED, hands those data over (FINISHED_RUN) and sets
// WORKER_THREAD.ENDED as its last actions. TEXT, when given, is the case
// file's text as it was checked and written: the run reads it, not the
// file as it may stand by then.
void THREADPROC(std::string case_path, std::string copy_of, std::optional<std::string> text);

// The poll (every 100 ms while the run goes on), on the interface thread:
// once the worker has ended, its results go to the user's case and the
// outcome is shown.
void THREADTIMER();

// True while the last run is still ending (its worker or its poll).
bool last_run_finishing();

// What a single run and a job share.
// A run waits while the user is answering a box, a case is loading, a run
// goes on, or a librarian whose list feeds the run is open.
bool analysis_busy();
// Starts the worker on CASE_PATH (joining the last one, which has ended);
// the run reads TEXT, the file's text as its caller checked or wrote it.
void start_worker(const std::string& case_path, std::string text);
// Joins the worker once it has ended (its ENDED flag set).
void join_ended_worker();
// The pause that lets the user see the progress dialog close.
void pause_at_run_end();
// The outcome of the run that has ended, by the run flags: success,
// interrupted or error, each with its log line, report and status text;
// RUN_ACTIVE is false after it.
void finish_run_outcome();
// After every outcome: the save tip, and the pages of the user's case, which
// the run did not touch, with the run's results.
void show_case_after_run();
// The save tip alone: the toolbar's Save saves the report (or the graph).
void show_save_tip_after_run();

}  // namespace velkaspor
