// What the engine needs of the user interface during a run: the progress
// dialog, warning boxes, and the run flags and titles both sides share.
// The desktop program and the command-line driver each implement
// EngineServices; the engine never calls a user-interface routine directly.
#pragma once

#include <atomic>
#include <exception>
#include <string>

namespace velkaspor {

class EngineServices {
public:
    virtual ~EngineServices() = default;
    // n = -1, total = 0: restart the progress clock and blank the time texts;
    // n, total > 0: show 100*n/total percent (at least 1) and the times.
    virtual void progress(int n, int total) = 0;
    // The message line of the progress dialog (the detail line is blanked).
    virtual void message(const std::string& text) = 0;
    // The detail line of the progress dialog.
    virtual void detail(const std::string& text) = 0;
    // The run can no longer be stopped: disable the Stop button.
    virtual void no_stop() = 0;
    // The warning box (title "Velkaspor Warning"); returns when it is closed.
    virtual void warning_box(const std::string& text) = 0;
    // After an error stop: hide the progress dialog and show the error box
    // "Velkaspor stopped after error - see Report".
    virtual void error_stop() = 0;
};

// Services that do nothing (the default until a program installs its own).
class SilentServices : public EngineServices {
public:
    void progress(int, int) override {}
    void message(const std::string&) override {}
    void detail(const std::string&) override {}
    void no_stop() override {}
    void warning_box(const std::string&) override {}
    void error_stop() override {}
};

void set_engine_services(EngineServices* services);
EngineServices& engine_services();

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

// Builds the warning text from up to three 60-character lines and a value
// (shown only when line 3 is given) and shows it in the warning box.
void WARNING(const std::string& line1, const std::string& line2, const std::string& line3,
             double value);

// Progress of the integration: the percentage of TEND reached.
void PROGRESSBAR(double t);
// Forgets the last percentage shown (at the start of a run).
void PROGRESSBAR_RESET();

// Writes the error section to the report, sets the run flags, tells the
// user, closes the run's channels and throws RunStopped.
[[noreturn]] void ERRPRINT();

// Closes the report channel; when the report cannot be finished or put in
// place the user is told, since the run's main product is then lost. True
// when the report stands.
bool close_report();

}  // namespace velkaspor
