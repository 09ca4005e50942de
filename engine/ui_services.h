// The run flags and titles the interface and the worker share, the progress
// of the integration and the error stop. The services they call on the user
// interface are in casedata/engine_services.h.
#pragma once

#include <atomic>
#include <exception>
#include <string>

#include "casedata/engine_services.h"

namespace velkaspor {

// Run flags shared by the interface thread and the worker.
extern std::atomic<bool> RUN_ACTIVE;
extern std::atomic<bool> STOP_REQUESTED;
extern std::atomic<bool> RUN_ERROR;
extern std::atomic<bool> RUN_RESULT;

// "Velkaspor - Version x.y.z", set once at start-up.
extern std::string PROGRAM_TITLE;
// The case file's name without folder and extension, set before each run.
extern std::string RUN_CASE_TITLE;

// Thrown by ERRPRINT once the error is reported: the run is over. Only the
// top of the worker (or of the command-line driver) catches it.
class RunStopped : public std::exception {
public:
    const char* what() const noexcept override { return "run stopped after error"; }
};

// Progress of the integration: the percentage of TEND reached.
void PROGRESSBAR(double t);
// Forgets the last percentage shown (at the start of a run).
void PROGRESSBAR_RESET();

// Writes the error section to the report, sets the run flags, tells the
// user, closes the run's channels and throws RunStopped. When the report
// cannot be written (it would replace one of the run's files), the error
// goes to the user's message box instead.
[[noreturn]] void ERRPRINT();

// Creates the report that the run has prepared (nothing when there is none
// or it is open); false after telling the user when it cannot be created.
bool open_report();

// Closes the report channel; when the report cannot be finished or put in
// place the user is told, since the run's main product is then lost. True
// when the report stands.
bool close_report();

}  // namespace velkaspor
