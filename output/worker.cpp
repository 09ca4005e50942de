#include "output/worker.h"

#include <sys/statvfs.h>

#include <atomic>
#include <filesystem>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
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

// Why the report cannot be created: the file system takes no writes at all,
// the old copy is write-protected, or else the folder is.
std::string report_refusal(const std::string& report) {
    const std::string folder = std::filesystem::path(report).parent_path().string();
    struct statvfs fs {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0)
        return "The file system is read-only";
    return file_is_write_protected(report) ? "The old copy is probably read-only" : "The folder is probably read-only";
}
}  // namespace

bool last_report_written() { return report_written; }

RunOutcome run_case(const std::string& case_path) {
    CLEANUP();
    const std::string report = report_path_for(case_path);
    RUN_ERROR = false;
    report_written = false;
    if (RUN_FILES.report.open(report) != 0) {
        engine_services().warning_box("Unable to create reportfile: " + report + "\r" + report_refusal(report));
        RUN_RESULT = false;
        RUN_ACTIVE = false;
        STOP_REQUESTED = true;
        return RunOutcome::Interrupted;
    }
    RUN_CASE_TITLE = case_title_for(case_path);
    bool ok = false;
    try {
        ok = VADU(case_path);
        RUN_RESULT = ok;
    } catch (const RunStopped&) {
        // ERRPRINT has reported the error, set the flags and closed the report.
    }
    // A report that could not be put in place makes a finished run no
    // success. ERRPRINT has closed the report already after an error.
    if (!close_report()) ok = RUN_RESULT = false;
    report_written = RUN_FILES.report.error() == 0;
    STOP_REQUESTED = true;
    if (RUN_ERROR) return RunOutcome::Error;
    if (!ok) return RunOutcome::Interrupted;
    return CASE_PARAMETERS.OUTPUT_NOT_FINITE ? RunOutcome::Incomplete : RunOutcome::Success;
}

}  // namespace velkaspor
