// The File menu's job commands: load a job, save it under a chosen name.
#include <string>

#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "runs/job_file.h"
#include "runs/job_model.h"
#include "runs/job_page_steps.h"
#include "shell/case_file_menu.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/messages.h"
#include "shell/save_param.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int LOAD_JOB = 30045, SAVE_JOB_AS = 30046, LOAD_NAMED_JOB = 30047;
constexpr int MAIN_DIALOG = 101, CASE_PATH_LABEL = 1006, TAB_CONTROL = 1011, RUN_JOB = 1055;
constexpr int JOB_FILE_LABEL = 1483, JOB_FILE_TITLE = 1482;
constexpr const char* JOB_FILTER = "Velkaspor Job (*.vkj)|*.vkj|Any file|*.*||";

void save_job_as(Dialog& DLG_) {
    // The steps' durations follow the times of the case shown.
    if (!page_fields_taken()) return;
    HOOKS.REFRESH_JOB_DURATIONS();
    if (!JOB_FLAGS.JOB_PRESENT && !JOB_FLAGS.JOB_MODIFIED && JOB_FLAGS.JOB_SAVED) {
        WARN("There is nothing to save");
        return;
    }
    Dialog& page = DLG(JOB_PAGE);
    std::string path =
        rtrim(SAVE_FILEW(DLG_.window(), page.get_text(JOB_FILE_LABEL).value_or(""), "Save Velkaspor Job", JOB_FILTER));
    if (path.empty()) return;
    if (split_path(path).EXTENSION.empty()) path += ".vkj";
    JOB_FLAGS.JOB_FILE_PATH = path;
    if (!SAVEJOB()) {
        WARN("Error saving Velkaspor Job " + path);
        return;
    }
    page.set_text(JOB_FILE_LABEL, path);
    page.set_text(JOB_FILE_TITLE, "Job file");
    JOB_FLAGS.JOB_SAVED = true;
    JOB_FLAGS.JOB_MODIFIED = false;
    // REACTIONS_EDITED stays: it tells the case writer to write the edited
    // reactions, and saving the job has not saved the case.
    SETSTATUSTEXT(1, "Ready for Analysis");
    SETSTATUSTEXT(2, "Job file [" + name_and_extension(path) + "] saved");
    SORT_PROJ(true);
}

// Asks whether to save the present case and a changed job before another
// job replaces them; false on Cancel.
bool may_replace(Dialog& DLG_) {
    if (!save_question(DLG_, " before leaving?")) return false;
    if (!JOB_FLAGS.JOB_PRESENT || !JOB_FLAGS.JOB_MODIFIED) return true;
    const char answer =
        ASK_YNC("Do you want to save the Job file " + rtrim(JOB_FLAGS.JOB_FILE_PATH) + " before loading another?");
    if (answer == 'C') return false;
    if (answer == 'Y') save_job_as(DLG_);
    // A save asked for and not done keeps the job.
    return answer == 'N' || !JOB_FLAGS.JOB_MODIFIED;
}

void load_job(Dialog& DLG_, int ID) {
    std::string path;
    if (ID == LOAD_NAMED_JOB) {
        // The case command hands the job over in CASE_FILE_PATH; the present
        // case, which the questions name, is the one the main window shows.
        path = rtrim(CASE_FILE.CASE_FILE_PATH);
        const std::string shown = case_file_shown_as(DLG(MAIN_DIALOG).get_text(CASE_PATH_LABEL).value_or(""));
        if (!shown.empty()) CASE_FILE.CASE_FILE_PATH = shown;
    }
    if (!may_replace(DLG_)) return;
    if (ID == LOAD_JOB)
        path = rtrim(FIND_FILEW(DLG_.window(), JOB_FLAGS.JOB_FILE_PATH, "Velkaspor job file", JOB_FILTER));
    // Cancelled: the case and the job stay as they are, changed or not.
    if (path.empty()) return;
    JOB_FLAGS.JOB_FILE_PATH = path;
    // As for a case, the views of the case before go whether the load
    // succeeds or not: the job's cases replace it as they are read.
    clear_case_views();
    JOB_FLAGS.JOB_PRESENT = LOADJOB(true);
    // The job's cases were loaded in place of the present one: the main
    // window names the case now held, which its commands read back.
    show_case_path();
    forget_run_save_file();
    if (!JOB_FLAGS.JOB_PRESENT) {
        WARN("Error loading job " + path);
        return;
    }
    SETSTATUSTEXT(1, "Ready for Analysis");
    SETSTATUSTEXT(2, "Job file [" + name_and_extension(path) + "] loaded");
    DLG(MAIN_DIALOG).set_int(TAB_CONTROL, WINDOW_STATE.TAB_POSITIONS[TAB_IDENTIFICATION]);
    SORT_PROJ(true);
    if (!JOB_FLAGS.JOB_OPEN) {
        JOB_FLAGS.JOB_OPEN = true;
        HOOKS.RESIZING();
    }
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

void VELKASPORJOBFILE(Dialog& DLG_, int ID, Event KIND) {
    // An error stop clears RUN_ACTIVE before the job's poll has ended the job.
    if (RUN_ACTIVE || HOOKS.RUN_FINISHING()) return;
    if (KIND == Event::Click) {
        STOP_REQUESTED = false;
        switch (ID) {
            case SAVE_JOB_AS: save_job_as(DLG_); break;
            case LOAD_JOB:
            case LOAD_NAMED_JOB: load_job(DLG_, ID); break;
            default: WARN("Not yet programmed"); break;
        }
    }
    DLG(JOB_PAGE).set_flag(RUN_JOB, JOB_STATE.JOB_N_STEPS > 0, Index::Enabled);
}

}  // namespace velkaspor
