/*
 * Routes the main window's generic commands and the page fields' events to their handlers.
 * VELKASPORAPPLY_SUB first drops every event except Stop, Start afresh, Cancel and Exit while a
 * run is active. For clicks it then takes the case path from the dialog and runs the command.
 * Unless that command returns early, it ends with the common end show_case_changed. Other event
 * kinds go straight to PAGE_FIELD_EVENT. Exit and Start afresh refuse while a run is active or
 * finishing, and they ask to save edits before giving up the program state.
 */
#include "shell/apply.h"

#include <QAction>

#include "casemodel/case_file.h"
#include "casemodel/case_flags.h"
#include "engine/ui_services.h"
#include "shell/case_file_menu.h"
#include "shell/case_text_edit.h"
#include "shell/command_handler.h"
#include "shell/hooks.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/page_fields.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/status_toolbar.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

// Leaving the program or restarting its state while a worker thread still
// runs the engine would pull the case data from under it.
constexpr const char* BUSY_RUNNING = "An analysis is running - stop it first (Stop Calculation)";

// Flips the menu item's check mark and returns the new state; without that menu item it changes
// nothing and returns false.
bool toggle(int id) {
    QAction* a = DLG(101).menu_item(id);
    if (a == nullptr) return false;
    a->setCheckable(true);
    a->setChecked(!a->isChecked());
    return a->isChecked();
}

// Asks to save the changed case and the changed job before their state is
// given up. False when the user cancelled, or a save asked for was not done
// (cancelled, failed): the program then keeps them with their edits.
bool edits_saved_or_given_up(Dialog& D, const std::string& ending) {
    if (!SAVE_CASE_FIRST(D, ending)) return false;
    if (!JOB_FLAGS.JOB_MODIFIED) return true;
    // Y saves through the job-file routine with menu id 30046, N gives the job edits up, and C
    // keeps them.
    char answer = ASK_YNC("Do you want to save the job file " + rtrimmed(JOB_FLAGS.JOB_FILE_PATH) + ending);
    if (answer == 'C') return false;
    if (answer == 'Y') {
        if (HOOKS.VELKASPORJOBFILE) HOOKS.VELKASPORJOBFILE(DLG(154), 30046, Event::Click);
        // If the job flag is still set after that call, the save was not done; this also holds
        // when no job-file routine is hooked.
        if (JOB_FLAGS.JOB_MODIFIED) return false;
    }
    return true;
}

void exit_procedure(Dialog& D) {
    if (RUN_ACTIVE || HOOKS.RUN_FINISHING()) {
        WARN(BUSY_RUNNING);
        return;
    }
    HOOKS.RELEASE_FORMULA_FONTS();
    if (!edits_saved_or_given_up(D, " before leaving?")) return;
    // Settings are written and the log closed before the main dialog ends with code 0.
    VELKASPORINISAVE();
    LOG.close();
    DLG(101).end(0);
}

void about() {
    Dialog& a = DLG(103);
    std::string text = a.get_text(1008).value_or("");
    size_t marker = text.find("x.x");
    // Example: a label "Version x.x beta" keeps "Version ", gets the version text appended and
    // drops " beta"; a label without "x.x" is replaced by the version text alone.
    text = marker == std::string::npos ? START_VALUES.VERSION : text.substr(0, marker) + START_VALUES.VERSION;
    START_VALUES.VERSION_TEXT = text;
    a.set_text(1008, rtrimmed(text));
    a.set_text(1007, rtrimmed(START_VALUES.RELEASE_DATE));
    a.set_text(1289, rtrimmed(START_VALUES.NOTICE_LINE));
    a.run_modal(WINDOW_STATE.MAIN_WINDOW);
}

void window_font_size(int id) {
    for (int item : {30041, 30042, 30043})
        if (QAction* a = DLG(101).menu_item(item)) a->setChecked(item == id);
    // Menu 30041 gives 8, 30042 gives 10 and any other id gives 12; the fonts are then rebuilt and
    // applied, and the windows are laid out again.
    SETTINGS.WINDOW_FONT_SIZE = id == 30041 ? 8 : id == 30042 ? 10 : 12;
    make_window_fonts(true);
    SETWINDOWFONTS();
    HOOKS.RESIZING();
}

}  // namespace

void VELKASPORAPPLY(Dialog& D, int ID, Event KIND) { VELKASPORAPPLY_SUB(D, ID, KIND); }

void VELKASPORAPPLY_SUB(Dialog& D, int ID, Event KIND) {
    // While a run is active only Stop 1114, Start afresh 30027, Cancel 2 and Exit 30001 pass, and
    // the last three then refuse with BUSY_RUNNING.
    if (RUN_ACTIVE && ID != 1114 && ID != 30027 && ID != 2 && ID != 30001) return;
    if (KIND == Event::Click) {
        // Every click command works on the case file the dialog shows.
        if (auto path = D.get_text(1006)) {
            CASE_FILE.CASE_FILE_PATH = case_file_shown_as(*path);
            CASE_FILE.SPLIT_PATH = split_path(CASE_FILE.CASE_FILE_PATH);
        }
        switch (ID) {
            case 1114:
                STOP_REQUESTED = true;  // the run's worker sees it
                break;
            case 30001:
            case 2:
                exit_procedure(D);
                return;
            case 30027:
                if (RUN_ACTIVE || HOOKS.RUN_FINISHING()) {
                    WARN(BUSY_RUNNING);
                    return;
                }
                HOOKS.RELEASE_FORMULA_FONTS();
                if (!edits_saved_or_given_up(D, " before starting afresh?")) return;
                LOG.rewind();
                VELKASPORINI(true);
                break;
            case 1014:
                about();
                break;
            case 30033:
                SETTINGS.SHOW_TIPS = toggle(30033);
                break;
            case 30034:
                SETTINGS.DEBUG_MODE = toggle(30034);
                break;
            case 30041:
            case 30042:
            case 30043:
                window_font_size(ID);
                break;
            case 1149:
            case 1107:
            case 1108:
            case 30008:
            case 30019:
            case 30024:
            case 1146:
                // A command that reports failure returns before show_case_changed, so the common
                // end runs only for commands carried out.
                if (!SHOW_COMMAND(ID)) return;
                break;
            case 30018:
                PRINT_COMMAND();
                return;
            case 30028:
                if (!SAVE_RESULT_COMMAND()) return;
                break;
            case 30021:
                FONTS_AND_MARGINS();
                break;
            case 1039:
                if (!EDIT_CASE_TEXT()) return;
                break;
            case 30029:
                CLEAR_LOG();
                break;
            case 1152:
            case 1153:
                PLOT_PAGING(ID);
                break;
            case 1073:
                if (!REFRESH_PAGE()) return;
                break;
            default:
                // Any other click is offered to the page fields: NoCommonEnd leaves without the
                // common end, and NotAField warns.
                switch (PAGE_FIELD_EVENT(D, ID, KIND)) {
                    case FieldOutcome::NotAField: WARN("Not yet programmed"); return;
                    case FieldOutcome::NoCommonEnd: return;
                    case FieldOutcome::Done: break;
                }
        }
        show_case_changed();
        return;
    }
    // Non-click events also try the page fields first; the warnings below apply only when the id
    // is no field, and the common end still follows them.
    const FieldOutcome field = PAGE_FIELD_EVENT(D, ID, KIND);
    if (field == FieldOutcome::NoCommonEnd) return;
    if (field == FieldOutcome::Done) {
        show_case_changed();
        return;
    }
    if (KIND == Event::Change || KIND == Event::SelectionChange) {
        WARN("Not yet programmed (dlg_change / dlg_selchange)");
    } else if (KIND == Event::LoseFocus) {
        WARN("Losefocus not yet programmed\rID: " + std::to_string(ID));
    }
    show_case_changed();
}

}  // namespace velkaspor
