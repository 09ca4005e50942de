// What the engine needs of the user interface during a run: the progress
// dialog and warning boxes. The desktop program and the command-line driver
// each implement EngineServices and install it; the engine and its readers
// never call a user-interface routine directly, only the services installed
// here.
#pragma once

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

// Builds the warning text from up to three 60-character lines and a value
// (shown only when line 3 is given) and shows it in the warning box.
void WARNING(const std::string& line1, const std::string& line2, const std::string& line3,
             double value);

}  // namespace velkaspor
