#include "output/worker.h"

#include <atomic>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casedata/run_files.h"
#include "engine/ui_services.h"
#include "output/run.h"

namespace velkaspor {

std::string case_title_for(const std::string& case_path) {
    std::string name = file_name_part(case_path);
    const int dot = extension_dot(name);
    return dot < 0 ? name : name.substr(0, dot);
}

namespace {
std::atomic<bool> report_written{false};
}  // namespace

bool last_report_written() { return report_written; }

RunOutcome run_case(const std::string& case_path, const std::string& copy_of,
                    std::optional<std::string> checked_text) {
    CLEANUP();
    RUN_STRINGS.RUN_COPY_OF = copy_of;
    const std::string report = report_path_for(case_path);
    RUN_ERROR = false;
    report_written = false;
    // A path too long to open is refused whole: a shorter part of it would
    // name another case.
    const std::string too_long = path_length_refusal(case_path);
    // Nothing is created before the run has found that its report replaces
    // none of its files (VADU creates it).
    const int err = too_long.empty() ? RUN_FILES.report.prepare(report) : 0;
    if (!too_long.empty() || err != 0) {
        engine_services().warning_box(
            too_long.empty() ? "Unable to create reportfile: " + report + "\r" + write_refusal_cause(report, err)
                             : "Unable to run the case " + case_path + "\r" + too_long);
        RUN_RESULT = false;
        RUN_ACTIVE = false;
        STOP_REQUESTED = true;
        return RunOutcome::Interrupted;
    }
    RUN_CASE_TITLE = case_title_for(case_path);
    RUN_FILES.input_text = std::move(checked_text);
    bool ok = false;
    try {
        ok = VADU(case_path);
        RUN_RESULT = ok;
    } catch (const RunStopped&) {
        // ERRPRINT has reported the error, set the flags and closed the report.
    }
    // A run that ended early may have left the files it was writing open.
    close_run_outputs();
    RUN_FILES.input_text.reset();
    // A report that could not be put in place makes a finished run no
    // success. ERRPRINT has closed the report already after an error.
    if (!close_report()) ok = RUN_RESULT = false;
    report_written = RUN_FILES.report.placed();
    // A run that ended before its report was due (a blank case name) leaves
    // nothing prepared behind.
    if (RUN_FILES.report.is_prepared()) RUN_FILES.report.drop_prepared();
    STOP_REQUESTED = true;
    if (RUN_ERROR) return RunOutcome::Error;
    if (!ok) return RunOutcome::Interrupted;
    return CASE_PARAMETERS.OUTPUT_NOT_FINITE ? RunOutcome::Incomplete : RunOutcome::Success;
}

}  // namespace velkaspor
