// The job runner: runs the steps of the job one after the other, each a
// whole analysis of its case on the worker thread, JOB_CYCLES times over the
// step list. Each step starts at the end time of the step before, from the
// concentrations that step saved; the plot tables of all steps are joined
// into one job table and the graph data, and a successful job writes the
// end values of every step to the job results file.
#pragma once

#include "platform/dialog.h"

namespace velkaspor {

// Callback of "Run job" (1055 of the Job Control page): checks the job,
// creates the job's files, saves and starts the first step.
void VELKASPORJOBSTART(Dialog& DLG, int ID, Event KIND);

// The poll of a job (every 100 ms while a step runs), on the interface
// thread: after each step's worker has ended it finishes the step and
// starts the next, and after the last step (or a failed one) ends the job.
void JOBTIMER();

}  // namespace velkaspor
