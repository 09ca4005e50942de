#include "runs/install.h"

#include "runs/analysis.h"
#include "runs/progress.h"
#include "shell/callback_table.h"

namespace velkaspor {

void install_runs() {
    static DesktopEngineServices services;
    add_routine("VELKASPORGO", VELKASPORGO);
    set_engine_services(&services);
}

}  // namespace velkaspor
