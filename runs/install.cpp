#include "runs/install.h"

#include "runs/analysis.h"
#include "runs/progress.h"
#include "runs/run_state.h"
#include "shell/callback_table.h"
#include "shell/later_subsystems.h"

namespace velkaspor {

void install_runs() {
    static DesktopEngineServices services;
    add_routine("VELKASPORGO", VELKASPORGO);
    set_engine_services(&services);
    LATER.RUN_FINISHING = [] { return RUN_RECORDS.RUN_TIMER != 0 || !WORKER_THREAD.ENDED; };
}

}  // namespace velkaspor
