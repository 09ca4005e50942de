// EngineServices for a terminal: the progress percentage on one updating
// line and the progress messages when the stream is a terminal, warnings and
// the error stop always.
#pragma once

#include <cstdio>
#include <string>

#include "engine/ui_services.h"

namespace velkaspor {

class ConsoleServices : public EngineServices {
public:
    // interactive: show progress and messages (normally: the stream is a terminal).
    ConsoleServices(std::FILE* stream, bool interactive) : out_(stream), interactive_(interactive) {}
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
    bool progress_shown_ = false;
};

}  // namespace velkaspor
