// The entry of the Job Control page, its step-button refresh and the small
// commands: remove and edit a step, the number of cycles.
#include "runs/job_page.h"

#include <algorithm>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "engine/ui_services.h"
#include "runs/job_model.h"
#include "runs/job_page_steps.h"
#include "shell/case_file_menu.h"
#include "shell/case_model_bridge.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {

std::string LAST_STEP_CASE;

namespace {

constexpr int MAIN_DIALOG = 101, TAB_CONTROL = 1011, CASE_PATH_LABEL = 1006;
constexpr int NEW_JOB = 1046, ADD = 1056, INSERT = 1054, COPY = 1047, EDIT = 1049, REMOVE = 1050, RUN_JOB = 1055,
              CYCLES_SPIN = 1485, CYCLES_BUDDY = 1484;

// The selected step, 0 when no step row (or the header) is selected.
int selected_step() {
    const int row = JOB_STATE.JOB_SELECTED_ROW;
    return row >= 1 && row <= JOB_STATE.JOB_N_STEPS ? row : 0;
}

void refresh_step_buttons() {
    Dialog& page = DLG(JOB_PAGE);
    const bool step_row = page.get_int(JOB_LIST).value_or(0) > 1;
    for (int id : {INSERT, REMOVE, EDIT, COPY}) page.set_flag(id, step_row, Index::Enabled);
    page.set_flag(RUN_JOB, JOB_STATE.JOB_N_STEPS > 0, Index::Enabled);
}

bool remove_step() {
    const int k = selected_step();
    if (k == 0) return false;
    JobArrays& a = JOB_ARRAYS;
    for (int i = k; i < JOB_STATE.JOB_N_STEPS; ++i) {
        a.JOB_CASEFILES(i) = a.JOB_CASEFILES(i + 1);
        a.JOB_DURATION(i) = a.JOB_DURATION(i + 1);
    }
    --JOB_STATE.JOB_N_STEPS;
    JOB_FLAGS.JOB_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    return true;
}

// Opens the selected step's case in the main window, on the page of its
// times. Never refreshes the step buttons.
void edit_step(Dialog& DLG_) {
    const int k = selected_step();
    if (k == 0) return;
    const std::string path = JOB_ARRAYS.JOB_CASEFILES(k);
    LAST_STEP_CASE = path;
    // A present case keeps its unsaved edits marked; one loaded now has the
    // marks of its load.
    if (path != CASE_FILE.CASE_FILE_PATH) {
        if (!save_question(DLG_, " before loading the selected?")) return;
        // The step stays in the job, to be mended in its file.
        if (load_step_case(path) == StepCase::Refused) refuse_step_case(path, "");
    }
    show_case_path();
    JOB_FLAGS.JOB_MODIFIED = true;
    if (CASE_FLAGS.CASE_PRESENT) SETSTATUSTEXT(2, "Case file [" + case_name_and_extension() + "] loaded");
    Dialog& main = DLG(MAIN_DIALOG);
    main.set_int(TAB_CONTROL, WINDOW_STATE.TAB_POSITIONS[TAB_INTEGRATION]);
    CHANGETABSUB(main, TAB_CONTROL, Event::Click);
    HOOKS.SHOW_PARAMETERS();
}

void set_cycles() {
    Dialog& page = DLG(JOB_PAGE);
    const int cycles = page.get_int(CYCLES_SPIN).value_or(JOB_STATE.JOB_CYCLES);
    JOB_STATE.JOB_CYCLES = std::clamp(cycles, JOB_CYCLES_MIN, JOB_CYCLES_MAX);
    page.set_text(CYCLES_BUDDY, std::to_string(JOB_STATE.JOB_CYCLES));
    JOB_FLAGS.JOB_MODIFIED = true;
}

}  // namespace

bool save_question(Dialog& DLG_, const std::string& ending) { return SAVE_CASE_FIRST(DLG_, ending); }

bool save_case_as(Dialog& DLG_) {
    if (HOOKS.VELKASPORCASEFILE) HOOKS.VELKASPORCASEFILE(DLG_, 30005, Event::Click);
    return !case_unsaved();
}

StepCase load_step_case(const std::string& path, bool interactive) {
    const std::string file = rtrim(path);
    if (interactive) {
        forget_run_copy();
        SETSTATUSTEXT(2, "Loading Case file [" + name_and_extension(file) + "]");
    }
    use_case_path(file);
    DLG(MAIN_DIALOG).set_text(CASE_PATH_LABEL, file);
    // The case keeps the marks of the load: a case the reader corrected is
    // changed, and a save question names what a save would drop.
    CASE_FLAGS.CASE_PRESENT = LOADCASE(interactive);
    if (CASE_FLAGS.CASE_PRESENT) {
        if (interactive) SETSTATUSTEXT(2, "Case file [" + name_and_extension(file) + "] loaded");
        return StepCase::Loaded;
    }
    // The useable data of the file, kept after the reader's summary, are
    // that file's case and keep its name.
    if (LOAD_STATE.INPUT_ERRORS_SHOWN) return StepCase::KeptWithErrors;
    if (interactive) {
        untitled_after_refusal();
    } else {
        // The user's case comes back next; until then the empty case is no
        // file's either.
        use_case_path("Untitled");
        show_case_path();
    }
    return StepCase::Refused;
}

void refuse_step_case(const std::string& path, const std::string& ending) {
    WARN("Error loading Case file " + rtrim(path) + ending);
    HOOKS.SHOW_PARAMETERS();
}

void show_case_path() { DLG(MAIN_DIALOG).set_text(CASE_PATH_LABEL, users_case_file()); }

void JOB_CONTROL(Dialog& DLG_, int ID, Event KIND) {
    // An error stop clears RUN_ACTIVE before the job's poll has ended the job.
    if (RUN_ACTIVE || HOOKS.RUN_FINISHING()) return;
    JOB_STATE.JOB_SELECTED_ROW = DLG(JOB_PAGE).get_int(JOB_LIST).value_or(0) - 1;
    // A command that loads a case more than once tells its warnings once.
    ReaderWarningsOnce reader_warnings;
    bool refresh = true;
    if (ID == JOB_LIST && KIND == Event::DoubleClick) {
        edit_step(DLG_);
        return;
    }
    switch (ID) {
        case NEW_JOB: refresh = new_job(DLG_); break;
        case INSERT: refresh = insert_step(DLG_); break;
        case ADD: refresh = add_or_copy_step(DLG_, false); break;
        case COPY: refresh = add_or_copy_step(DLG_, true); break;
        case REMOVE: refresh = remove_step(); break;
        case EDIT: edit_step(DLG_); return;
        case CYCLES_SPIN: set_cycles(); break;
        default: break;  // the list's selection: only the buttons follow
    }
    if (refresh) refresh_step_buttons();
}

}  // namespace velkaspor
