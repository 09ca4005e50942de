#include "shell/last_saved.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/run_paths.h"
#include "casemodel/case_file.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int CONCENTRATIONS_PAGE = 109, LAST_SAVED_BUTTON = 1072;

}  // namespace

void note_run_save_file(bool written) {
    PATHS.LAST_SAVED_CASE = written ? users_case_file() : std::string();
    PATHS.LAST_SAVED_BY_JOB = false;
    show_last_saved_button();
}

void note_job_save_file(bool fits) {
    PATHS.LAST_SAVED_CASE = fits ? users_case_file() : std::string();
    PATHS.LAST_SAVED_BY_JOB = fits;
    show_last_saved_button();
}

void forget_run_save_file() {
    PATHS.LAST_SAVED_CASE.clear();
    PATHS.LAST_SAVED_BY_JOB = false;
    show_last_saved_button();
}

bool save_file_of_case_shown() {
    const ShellPaths& p = PATHS;
    if (p.LAST_SAVED_CASE.empty() || p.LAST_SAVED_CASE != users_case_file()) return false;
    // A job's steps save under the job's names: none is the case's own.
    if (p.LAST_SAVED_BY_JOB) return true;
    // A case saved under another name, or given another SAVE name, has a
    // save file of its own that no run has written yet.
    const std::string own = case_save_file(RUN_STRINGS.SAVE_FILE_NAME, rtrim(CASE_FILE.CASE_FILE_PATH));
    return same_file(own, rtrim(p.LAST_SAVED_CONC_FILE));
}

void show_last_saved_button() {
    DLG(CONCENTRATIONS_PAGE).set_flag(LAST_SAVED_BUTTON, save_file_of_case_shown(), Index::Enabled);
}

}  // namespace velkaspor
