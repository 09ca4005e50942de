#include "runs/install.h"

#include "runs/analysis.h"
#include "runs/job_file.h"
#include "runs/job_model.h"
#include "runs/job_page.h"
#include "runs/progress.h"
#include "shell/callback_table.h"
#include "shell/command_handler.h"
#include "shell/later_subsystems.h"

namespace velkaspor {

void install_runs() {
    static DesktopEngineServices services;
    add_routine("VELKASPORGO", VELKASPORGO);
    add_routine("JOB_CONTROL", JOB_CONTROL);
    add_routine("VELKASPORJOBFILE", VELKASPORJOBFILE);
    set_engine_services(&services);
    LATER.RUN_FINISHING = last_run_finishing;
    LATER.SHOW_JOB_STEPS = SHOW_JOB_STEPS;
    LATER.REFRESH_JOB_DURATIONS = REFRESH_JOB_DURATIONS;
    LATER.LOADJOB = LOADJOB;
    LATER.VELKASPORJOBFILE = VELKASPORJOBFILE;
    // The Present Job view writes the job to a view file of its own.
    LATER_COMMANDS.SAVEJOB = [](const std::string& PATH) {
        LATER.JOB_FILE_PATH = PATH;
        return SAVEJOB();
    };
    // A fresh start has no job: no steps, one cycle, no time edited.
    chain_after(LATER.START_VALUES, [] {
        release_job_steps();
        JOB_STATE = JobState{};
        LATER.CASE_TIMES_EDITED = false;
    });
}

}  // namespace velkaspor
