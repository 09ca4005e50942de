#include "app/install.h"

#include <cstdlib>

#include "editors/install.h"
#include "plotdata/graph_view.h"
#include "graphics/install_pages.h"
#include "reactions/install.h"
#include "runs/install.h"
#include "runs/run_state.h"
#include "shell/deferred_timers.h"
#include "tables/install.h"

namespace velkaspor {

void install_program() {
    // Runs first: the later installs wrap routines that it registers.
    install_runs();
    install_editors();
    install_graphics_pages();
    install_reaction_pages();
    install_tables_pages();
    // The graph's step marks: the steps of the job that ran last.
    GRAPH_JOB_STEPS = [] {
        return GraphJobSteps{RUN_RECORDS.JOB_MODE, RUN_RECORDS.JOB_RUN_DURATIONS, RUN_RECORDS.JOB_RUN_CYCLES};
    };
    // Last: it wraps the drawing routines the installs above filled in.
    gate_drawings_on_run();
}

StartOptions program_options(const std::string& program_dir, const std::vector<std::string>& arguments) {
    StartOptions options;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    options.program_folder = settings_folder(program_dir, xdg ? xdg : "", home ? home : "");
    options.arguments = arguments;
    return options;
}

}  // namespace velkaspor
