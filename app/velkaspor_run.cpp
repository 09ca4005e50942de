// velkaspor-run [--progress] [--] CASE: runs one case through the engine, without
// the desktop program, and writes the report beside the case.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "casedata/run_files.h"
#include "engine/console_services.h"
#include "engine/ui_services.h"
#include "output/worker.h"

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: velkaspor-run [--progress] [--] CASE\n"
                 "Runs the case file CASE through the Velkaspor engine. The report is written\n"
                 "beside the case, with .res in place of its extension.\n"
                 "  --progress  show the progress also when standard error is no terminal,\n"
                 "              one line per percent\n"
                 "  --          end of the options: a CASE that begins with - is a name\n"
                 "Ctrl+C or SIGTERM stops the run as the Stop button does; a second one ends\n"
                 "the program at once, removing the files it was writing (a file being\n"
                 "written in place is finished first).\n"
                 "Exit status: 0 success, 1 the run stopped with an error (see the report),\n"
                 "some results could not be computed (the report names them) or a file could\n"
                 "not be written, 2 usage error.\n");
}

volatile std::sig_atomic_t interrupts = 0;

// The first interrupt asks the run to stop, as the Stop button does (the
// solver tests the request at every step); the second ends the program
// without leaving half-written files behind.
extern "C" void on_interrupt(int) {
    interrupts = interrupts + 1;
    if (interrupts == 1) {
        velkaspor::STOP_REQUESTED.store(true);
        return;
    }
    // A file written in place is finished first: it never ends half old and
    // half new.
    velkaspor::end_program_when_whole(130);
}

void install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Past a file-size limit a write fails and the run reports it, instead
    // of the process dying with its files half written.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velkaspor;
    static_assert(decltype(STOP_REQUESTED)::is_always_lock_free, "the signal handler stores the stop request");
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    bool progress_lines = false;
    int first = 1;
    if (argc > first && std::strcmp(argv[first], "--progress") == 0) {
        progress_lines = true;
        ++first;
    }
    // "--" ends the options, so that a case whose name begins with "-" can
    // be run by its name.
    const bool options_ended = argc > first && std::strcmp(argv[first], "--") == 0;
    if (options_ended) ++first;
    if (argc != first + 1 || argv[first][0] == '\0' || (!options_ended && argv[first][0] == '-')) {
        usage(stderr);
        return 2;
    }
    const std::string case_path = argv[first];
    const bool terminal = isatty(fileno(stderr)) != 0;
    // On a terminal the progress updates one line in place.
    ConsoleServices console(stderr, terminal, progress_lines && !terminal);
    set_engine_services(&console);
    install_signal_handlers();
    RUN_ACTIVE = true;
    STOP_REQUESTED = false;
    const RunOutcome outcome = run_case(case_path);
    set_engine_services(nullptr);
    // Only a report that is there is announced.
    if (last_report_written()) std::printf("Report: %s\n", report_path_for(case_path).c_str());
    return outcome == RunOutcome::Success && last_report_written() ? 0 : 1;
}
