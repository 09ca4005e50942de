// velkaspor-run started as a user starts it, from a shell in a folder of the
// test's, for the tests that include it in a target that knows the driver's
// path (VELKASPOR_RUN_BINARY).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_files.h"

namespace velkaspor::testing {

// A FIFO with no writer blocked a run for ever: every run here has this long.
inline constexpr int DRIVER_WATCHDOG_SECONDS = 60;

struct DriverRun {
    int status = -1;
    std::string output;  // standard output and error
};

// velkaspor-run (the built one, or BINARY) on CASE_PATH, started in FOLDER
// after the shell commands BEFORE (such as "umask 027").
inline DriverRun run_driver_in(const std::filesystem::path& folder, const std::string& case_path,
                               const std::string& before = "true", const std::string& binary = VELKASPOR_RUN_BINARY) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velkaspor-run-" + std::to_string(::getpid()) + ".out");
    const std::string command = "cd '" + folder.string() + "' && " + before + " && timeout -s KILL " +
                                std::to_string(DRIVER_WATCHDOG_SECONDS) + " '" + binary + "' '" + case_path +
                                "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    DriverRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out.string())};
    std::filesystem::remove(out);
    return run;
}

// A copy of velkaspor-run in FOLDER that any user may start: the build
// folder may lie where only its owner can reach, and the tests that act as
// another user start the driver as that user.
inline std::string driver_for_any_user(const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder / "velkaspor-run";
    std::filesystem::copy_file(VELKASPOR_RUN_BINARY, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
    return copy.string();
}

}  // namespace velkaspor::testing
