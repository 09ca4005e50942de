// EngineServices for a terminal: the progress percentage on one updating
// line and the progress messages when the stream is a terminal, warnings and
// the error stop always. For a pipe or a file the progress can come as whole
// lines instead, one per percent reached.
#pragma once

#include <cstdio>
#include <string>

#include "engine/ui_services.h"

namespace velkaspor {

class ConsoleServices : public EngineServices {
public:
    // interactive: show progress and messages (normally: the stream is a
    // terminal); lines: the progress as one line per percent ("  42 %").
    ConsoleServices(std::FILE* stream, bool interactive, bool lines = false)
        : out_(stream), interactive_(interactive || lines), lines_(lines) {}
    ~ConsoleServices() override { end_progress_line(); }

    void progress(int n, int total) override;
    void message(const std::string& text) override;
    void detail(const std::string&) override {}
    void no_stop() override {}
    void warning_box(const std::string& text) override;
    void error_stop() override;

private:
    void end_progress_line();
    std::FILE* out_;
    bool interactive_;
    bool lines_;
    bool progress_shown_ = false;
    long long last_percent_ = -1;  // the last line written (lines only)
};

}  // namespace velkaspor
