#include "engine/ui_services.h"

#include <cmath>
#include <limits>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"

namespace velkaspor {

std::atomic<bool> RUN_ACTIVE{false};
std::atomic<bool> STOP_REQUESTED{false};
std::atomic<bool> RUN_ERROR{false};
std::atomic<bool> RUN_RESULT{false};
std::string PROGRAM_TITLE = "Velkaspor - Version " VELKASPOR_VERSION " " VELKASPOR_RELEASE_DATE;
std::string RUN_CASE_TITLE;

namespace {
int last_percent = -1;
}  // namespace

void PROGRESSBAR_RESET() { last_percent = -1; }

void PROGRESSBAR(double t) {
    const double tend = CASE_PARAMETERS.TEND;
    double p = tend != 0.0 ? t / tend * 100.0 + 1.0 : 100.0;
    if (!(p < 100.0)) p = 100.0;  // also catches NaN
    if (p < static_cast<double>(std::numeric_limits<int>::min())) p = 0.0;
    const int percent = static_cast<int>(p);
    if (percent != last_percent) engine_services().progress(percent, 100);
    last_percent = percent;
}

namespace {

// The error as one message: its lines, the offending line and the fact that
// there is no report to look in.
std::string error_message() {
    std::string text = rtrim(RUN_STRINGS.RUN_ERROR_TEXT);
    for (char& c : text)
        if (c == '&') c = '\r';
    if (!RUN_STRINGS.RUN_ERROR_LINE.empty()) text += "\r" + rtrim(RUN_STRINGS.RUN_ERROR_LINE);
    return "VELKASPOR ERROR STOP:\r" + text + "\rNo report was written.";
}

void write_error_section();

}  // namespace

void ERRPRINT() {
    // A report that would replace one of the run's files was dropped before
    // anything was written; one that cannot be created has been reported.
    const bool no_report = !open_report() || RUN_FILES.report.dropped();
    if (no_report)
        engine_services().warning_box(error_message());
    else
        write_error_section();

    RUN_ACTIVE = false;
    RUN_FILES.input.close();
    RUN_RESULT = false;
    RUN_ERROR = true;
    // In place before the user is told to see the report: the desktop's box
    // waits for an answer.
    close_report();
    close_run_outputs();
    if (!no_report) engine_services().error_stop();
    STOP_REQUESTED = true;
    CASE_ARRAYS.PLOT_STEP_EXTRA.release();
    CASE_ARRAYS.PLOT_STEP_VALUES.release();
    throw RunStopped();
}

namespace {

void write_error_section() {
    OutputChannel& report = RUN_FILES.report;
    report.blank_line();
    report.record(" VELKASPOR ERROR STOP:");
    const std::string& text = RUN_STRINGS.RUN_ERROR_TEXT;
    size_t start = 0;
    for (;;) {
        size_t amp = text.find('&', start);
        if (amp == std::string::npos) {
            report.record(" " + rtrim(text.substr(start)));
            break;
        }
        report.record(" " + text.substr(start, amp - start));
        start = amp + 1;
    }
    report.record(" " + rtrim(RUN_STRINGS.RUN_ERROR_LINE));
    const int column = CASE_PARAMETERS.RUN_ERROR_COLUMN;
    if (column >= 1 && column <= 79) report.record(std::string(column - 1, ' ') + "^");
    if (CASE_PARAMETERS.CURRENT_TIME >= 0.0)
        report.record(" ERROR OCCURRED AT SIMULATION TIME T =" + edit::ES(CASE_PARAMETERS.CURRENT_TIME, 16, 8));
}

}  // namespace

bool open_report() {
    OutputChannel& report = RUN_FILES.report;
    if (!report.is_prepared()) return true;
    const std::string path = report.prepared_path();
    const int err = report.open_prepared();
    if (err == 0) return true;
    engine_services().warning_box("Unable to create reportfile: " + path + "\r" + write_refusal_cause(path, err));
    return false;
}

bool close_report() {
    OutputChannel& report = RUN_FILES.report;
    const std::string path = report.path();
    if (report.close()) return true;
    engine_services().warning_box("Unable to write reportfile: " + path + "\r" + report.failure_cause());
    return false;
}

}  // namespace velkaspor
