#include "engine/console_services.h"

#include "casedata/case_parameters.h"

namespace velkaspor {

void ConsoleServices::end_progress_line() {
    if (progress_shown_) std::fputc('\n', out_);
    progress_shown_ = false;
}

void ConsoleServices::progress(int n, int total) {
    if (!interactive_ || n <= 0 || total <= 0) return;
    long long percent = 100LL * n / total;
    if (percent < 1) percent = 1;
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
    for (char& c : text)
        if (c == '&') c = '\n';
    std::fprintf(out_, "Velkaspor stopped after error - see Report\n%s\n", text.c_str());
    if (!RUN_STRINGS.RUN_ERROR_LINE.empty()) std::fprintf(out_, "%s\n", RUN_STRINGS.RUN_ERROR_LINE.c_str());
    std::fflush(out_);
}

}  // namespace velkaspor
