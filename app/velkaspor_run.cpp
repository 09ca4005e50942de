// velkaspor-run CASE: runs one case through the engine, without the desktop
// program, and writes the report beside the case.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/console_services.h"
#include "engine/ui_services.h"
#include "engine/worker.h"

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: velkaspor-run CASE\n"
                 "Runs the case file CASE through the Velkaspor engine. The report is written\n"
                 "beside the case, with .res in place of its extension.\n"
                 "Exit status: 0 success, 1 the run stopped with an error (see the report),\n"
                 "2 usage error.\n");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velkaspor;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        usage(stderr);
        return 2;
    }
    const std::string case_path = argv[1];
    ConsoleServices console(stderr, isatty(fileno(stderr)) != 0);
    set_engine_services(&console);
    RUN_ACTIVE = true;
    STOP_REQUESTED = false;
    const RunOutcome outcome = run_case(case_path);
    set_engine_services(nullptr);
    std::printf("Report: %s\n", report_path_for(case_path).c_str());
    return outcome == RunOutcome::Success ? 0 : 1;
}
