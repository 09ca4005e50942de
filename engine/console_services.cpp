/*
 * Writes the engine's progress, messages, warnings and error stop to one stream. Progress either
 * rewrites one line with a carriage return or, in line mode, adds a line for each new percentage.
 * Every other output first ends a pending progress line, so it starts on a line of its own.
 */
#include "engine/console_services.h"

#include "casedata/case_parameters.h"

namespace velkaspor {

void ConsoleServices::end_progress_line() {
    if (progress_shown_) std::fputc('\n', out_);
    progress_shown_ = false;
}

void ConsoleServices::progress(int n, int total) {
    // A start or restart clears the last percentage even when nothing is shown, so in line mode
    // the first percentage of a new run is written again.
    if (n <= 0) last_percent_ = -1;  // the progress starts again
    if (!interactive_ || n <= 0 || total <= 0) return;
    long long percent = 100LL * n / total;
    // Example: n=1 of total=300 gives 0 in integer division, raised to 1 so that some progress
    // shows at once.
    if (percent < 1) percent = 1;
    if (lines_) {
        if (percent == last_percent_) return;
        last_percent_ = percent;
        std::fprintf(out_, "%3lld %%\n", percent);
        std::fflush(out_);
        return;
    }
    std::fprintf(out_, "\r%3lld %%", percent);
    std::fflush(out_);
    progress_shown_ = true;
}

void ConsoleServices::message(const std::string& text) {
    if (!interactive_) return;
    end_progress_line();
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void ConsoleServices::warning_box(const std::string& text) {
    end_progress_line();
    std::string shown = text;
    for (char& c : shown)
        if (c == '\r') c = '\n';
    std::fprintf(out_, "Velkaspor Warning: %s\n", shown.c_str());
    std::fflush(out_);
}

void ConsoleServices::error_stop() {
    end_progress_line();
    std::string text = RUN_STRINGS.RUN_ERROR_TEXT;
    // An "&" in the error text stands for a line break, as a carriage return does in a warning.
    for (char& c : text)
        if (c == '&') c = '\n';
    std::fprintf(out_, "Velkaspor stopped after error - see Report\n%s\n", text.c_str());
    if (!RUN_STRINGS.RUN_ERROR_LINE.empty()) std::fprintf(out_, "%s\n", RUN_STRINGS.RUN_ERROR_LINE.c_str());
    std::fflush(out_);
}

}  // namespace velkaspor
