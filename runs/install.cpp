#include "runs/install.h"

#include "runs/analysis.h"
#include "runs/progress.h"
#include "shell/callback_table.h"
#include "shell/later_subsystems.h"

namespace velkaspor {

void install_runs() {
    static DesktopEngineServices services;
    add_routine("VELKASPORGO", VELKASPORGO);
    set_engine_services(&services);
    LATER.RUN_FINISHING = last_run_finishing;
}

}  // namespace velkaspor
