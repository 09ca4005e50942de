#include "runs/install.h"

#include "runs/analysis.h"
#include "runs/job_file.h"
#include "runs/job_model.h"
#include "runs/job_page.h"
#include "runs/job_runner.h"
#include "runs/progress.h"
#include "shell/callback_table.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"

namespace velkaspor {

void install_runs() {
    static DesktopEngineServices services;
    add_routine("VELKASPORGO", VELKASPORGO);
    add_routine("JOB_CONTROL", JOB_CONTROL);
    add_routine("VELKASPORJOBFILE", VELKASPORJOBFILE);
    add_routine("VELKASPORJOBSTART", VELKASPORJOBSTART);
    add_routine("PROGRESS_CLOSE", PROGRESS_CLOSE);
    set_engine_services(&services);
    HOOKS.RUN_FINISHING = last_run_finishing;
    HOOKS.SHOW_JOB_STEPS = SHOW_JOB_STEPS;
    HOOKS.REFRESH_JOB_DURATIONS = REFRESH_JOB_DURATIONS;
    HOOKS.LOADJOB = LOADJOB;
    HOOKS.VELKASPORJOBFILE = VELKASPORJOBFILE;
    // The Present Job view writes the job to a view file of its own.
    COMMAND_SEAMS.SAVEJOB = [](const std::string& PATH) {
        JOB_FLAGS.JOB_FILE_PATH = PATH;
        return SAVEJOB();
    };
    // A fresh start has no job: no steps, one cycle, no time edited.
    chain_after(HOOKS.START_VALUES, [] {
        release_job_steps();
        JOB_STATE = JobState{};
        JOB_FLAGS.CASE_TIMES_EDITED = false;
    });
}

}  // namespace velkaspor
