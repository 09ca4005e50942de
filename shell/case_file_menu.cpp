#include "shell/case_file_menu.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "casedata/case_arrays.h"
#include "casedata/file_names.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_file.h"
#include "casemodel/case_file_aside.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_model_copy.h"
#include "casemodel/case_writer.h"
#include "casemodel/default_values.h"
#include "casemodel/load_case.h"
#include "casemodel/reader_work.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "platform/timers.h"
#include "shell/file_dialogs.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/log_file.h"
#include "shell/messages.h"
#include "shell/save_param.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/status_toolbar.h"
#include "shell/tab_switch.h"
#include "shell/text_viewer.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int NEW_CASE = 30022, LOAD_CASE = 30002, SAVE_CASE_AS = 30005, FIRST_RECENT = 30009,
              LAST_RECENT = 30016, LOAD_NAMED_JOB = 30047;
constexpr int MAIN_DIALOG = 101, CASE_PATH_LABEL = 1006, CASE_FILE_TITLE = 1099, TAB_CONTROL = 1011;
constexpr int IDENTIFICATION_PAGE = 154;
constexpr int NEW_CASE_TAB = 9;  // shown for a moment, so that the first page is shown afresh
constexpr int TAB_RESET_MS = 10;
constexpr const char* OPEN_FILTER =
    "Velkaspor case (*.vkc,*.dat)|*.vkc;*.dat|Velkaspor job (*.vkj)|*.vkj|Any file|*.*||";
constexpr const char* SAVE_FILTER = "Velkaspor case (*.vkc)|*.vkc|Any file|*.*||";
constexpr const char* SEPARATOR = "------------------";

std::string& case_path() { return CASE_FILE.CASE_FILE_PATH; }

void show_case_path(const std::string& path) { DLG(MAIN_DIALOG).set_text(CASE_PATH_LABEL, path); }

// Shows the first page afresh once the events of the command are done: the
// tab control goes to entry TAB now and back to the first by the timer.
void reset_tabs_later(int tab) {
    DLG(MAIN_DIALOG).set_int(TAB_CONTROL, tab);
    start_timer(TIMER_IDS.J, TAB_RESET_MS, TIMERPROCJ);
}

// The first tab, prepared as a click on it would (no page's fields are
// taken back: they belong to the case that is gone).
void select_first_tab() {
    Dialog& main = DLG(MAIN_DIALOG);
    main.set_int(TAB_CONTROL, 1);
    WINDOW_STATE.SELECTED_TAB = 0;
    CHANGETABSUB(main, TAB_CONTROL, Event::Click);
}

// Set by SAVE_CASE_AFTER_YES for the one Save case as that its Yes asked
// for: the question answered named what the save drops already.
bool drops_already_named = false;

// Save case as (30005). True when the case was written.
bool save_case_as(Dialog& DLG_) {
    const bool drops_named = std::exchange(drops_already_named, false);
    if (!page_fields_taken()) return false;
    const CaseFlags& f = CASE_FLAGS;
    // Edits that only an analysis's run copy holds are in no file of the
    // user's: they are something to save. So is a case the reader kept
    // with the errors it listed: the pages show what it could read.
    if (!f.CASE_PRESENT && !LOAD_STATE.INPUT_ERRORS_SHOWN && !case_unsaved() && f.CASE_SAVED) {
        WARN("There is nothing to save");
        return false;
    }
    if (auto shown = DLG_.get_text(CASE_PATH_LABEL)) case_path() = case_file_shown_as(*shown);
    CASE_FILE.SPLIT_PATH = split_path(case_path());
    // A run copy is saved where the user had the case from, not over itself.
    const SplitPath sp = split_path(users_case_file());
    const std::string proposal = sp.DRIVE + sp.DIRECTORY + (sp.NAME.empty() ? "*" : sp.NAME) + ".vkc";
    std::string chosen = rtrim(SAVE_FILEW(DLG_.window(), proposal, "Save Velkaspor case", SAVE_FILTER));
    if (chosen.empty()) return false;
    if (split_path(chosen).EXTENSION.empty()) chosen += ".vkc";
    // The file has been changed since the case was read from it (by another
    // program, or by a job's correction): writing over it undoes that
    // change, so only a deliberate Yes does.
    if (changed_since_read(chosen) &&
        !ASK_NY("The case file " + chosen + " has been changed since the case was loaded." +
                "\rDo you want to replace it with the case as Velkaspor shows it?"))
        return false;
    // The file is written with the case as it is now, without what the
    // reader left out of it: only a deliberate Yes writes it so.
    if (const std::string drops = what_a_save_drops();
        !drops_named && !drops.empty() && !ASK_NY("Do you want to save the case file " + chosen + "?" + drops))
        return false;
    const std::string before = case_path();
    case_path() = chosen;
    // The data files stay where they are, named as the new file names them.
    rebase_data_files(before, chosen);
    std::string written;
    if (!SAVECASE(&written)) {
        // The case keeps the name of the file it came from: the chosen one
        // does not hold it.
        rebase_data_files(chosen, before);
        case_path() = before;
        WARN("Error saving Velkaspor Case " + chosen + "\r" + case_save_failure());
        return false;
    }
    show_case_path(chosen);
    CASE_FILE.SPLIT_PATH = split_path(chosen);
    // The record is of the text written, not of the file read back: what
    // another program writes there a moment later is a change to be seen.
    note_case_source(chosen, written);
    forget_run_copy();
    // The file chosen holds the case as it is: nothing is left to lose.
    LOAD_STATE.DROPPED.clear();
    // Under its new name the case has a save file of its own, not written yet.
    show_last_saved_button();
    CASE_FLAGS.CASE_MODIFIED = false;
    CASE_FLAGS.CASE_SAVED = true;
    SETSTATUSTEXT(1, "Ready for Analysis");
    SETSTATUSTEXT(2, "Case file [" + name_and_extension(chosen) + "] loaded");
    // The file holds this case's times now, whatever times it held before
    // (edited here, or another case's): the job steps that run it follow.
    JOB_FLAGS.CASE_TIMES_EDITED = true;
    HOOKS.REFRESH_JOB_DURATIONS();
    return true;
}

void new_case() {
    STATUS("New Case");
    // The run state and the file named belong to the case before: the new
    // case is the empty one that a start with nothing to open shows.
    show_empty_case_status();
    forget_case_model();
    // The last run's results belong to the case before.
    CASE_ARRAYS.GRAPH_DATA.release();
    CASE_ARRAYS.SSD_RESULTS.release();
    forget_run_copy();
    forget_run_save_file();
    CaseFlags& f = CASE_FLAGS;
    f.CASE_PRESENT = true;
    f.CASE_MODIFIED = f.REACTIONS_EDITED = f.CASE_SAVED = false;
    LOAD_STATE.DROPPED.clear();
    case_path() = "Untitled";
    CASE_FILE.SPLIT_PATH = split_path(case_path());
    PATHS.SHOWN_RESULT_FILE.clear();
    PATHS.REPORT_FILE_PATH.clear();
    clear_result_page();
    show_case_path(case_path());
    HOOKS.SHOW_PARAMETERS();
    // The page shown before belongs to the old case: the tab switch must
    // know which page is in front now.
    select_first_tab();
    reset_tabs_later(NEW_CASE_TAB);
}

// Loads CASE_FILE_PATH, chosen in the open dialog or from the recent files.
void load_chosen_case() {
    if (JOB_FLAGS.JOB_OPEN) {
        JOB_FLAGS.JOB_OPEN = false;
        HOOKS.RESIZING();
    }
    const std::string path = rtrim(case_path());
    show_case_path(path);
    forget_run_copy();
    forget_run_save_file();
    CASE_FLAGS.CASE_SAVED = !CASE_FLAGS.CASE_MODIFIED;
    select_first_tab();
    clear_case_views();
    const SplitPath sp = split_path(path);
    PATHS.REPORT_FILE_PATH = sp.DRIVE + sp.DIRECTORY + sp.NAME + ".res";
    PATHS.SHOWN_RESULT_FILE = PATHS.REPORT_FILE_PATH;
    SETSTATUSTEXT(2, "Loading Case file [" + name_and_extension(path) + "]");
    LOG.line(SEPARATOR);
    LOG.line("Loading Case file " + path);
    const bool loaded = LOADCASE(true);
    if (loaded) {
        CASE_FLAGS.CASE_SAVED = true;
        SETSTATUSTEXT(1, "Ready for Analysis");
        SETSTATUSTEXT(2, "Case file [" + name_and_extension(path) + "] loaded");
        VELKASPORINISAVE();
        LOG.line("- loaded -");
    } else {
        LOG.line("Loading failed");
        LOG.line(SEPARATOR);
        untitled_after_refusal();
    }
    if (QWidget* page = DLG(IDENTIFICATION_PAGE).window()) page->setFocus();
    HOOKS.SHOW_PARAMETERS();
    if (loaded) reset_tabs_later(2);
}

// Load case (30002) and recent file k (30009 to 30016). False when the
// command ended early.
bool load_case(Dialog& DLG_, int ID) {
    if (!SAVE_CASE_FIRST(DLG_, " before loading another?")) return false;
    const std::string present = case_path();
    if (ID == LOAD_CASE) {
        const std::string chosen = rtrim(FIND_FILEW(DLG_.window(), present, "Velkaspor input", OPEN_FILTER));
        // Cancelled: the case stays as it is, changed or not, under its name.
        if (chosen.empty()) return false;
        case_path() = chosen;
    } else {
        std::string& entry = SETTINGS.RECENT_FILES[static_cast<size_t>(ID - FIRST_RECENT + 1)];
        if (is_blank(entry)) return false;
        if (!file_exists(rtrim(entry))) {
            WARN("The case file " + rtrim(entry) + " has been removed");
            entry.clear();
            case_path().clear();
            SORT_PROJ(false);
            case_path() = present;
            return false;
        }
        case_path() = rtrim(entry);
    }
    std::string extension = split_path(case_path()).EXTENSION;
    LOWCASE(extension);
    if (extension == ".vkj") {
        if (HOOKS.VELKASPORJOBFILE) HOOKS.VELKASPORJOBFILE(DLG_, LOAD_NAMED_JOB, Event::Click);
        return false;
    }
    load_chosen_case();
    return true;
}

}  // namespace

void untitled_after_refusal() {
    // The empty case a refusal leaves is not the refused file's: under its
    // name a save would write the empty case over the file the user has
    // still to mend. A case the reader kept after its error summary is that
    // file's, corrected, and keeps its name.
    if (LOAD_STATE.INPUT_ERRORS_SHOWN) return;
    use_case_path("Untitled");
    // The page goes on showing what the reader found in the refused file.
    PATHS.REPORT_FILE_PATH.clear();
    show_case_path(case_path());
    // Neither the run state nor the changes of the case before are the
    // empty case's.
    show_empty_case_status();
    // Nor is it a case of the user's: Save case as has nothing to write.
    CASE_FLAGS.CASE_SAVED = true;
}

void VELKASPORCASEFILE(Dialog& DLG_, int ID, Event KIND) {
    // The case data belong to a run's worker until its poll has ended it.
    if (RUN_ACTIVE || HOOKS.RUN_FINISHING() || KIND != Event::Click) return;
    STOP_REQUESTED = false;
    if (ID == LOAD_CASE || (ID >= FIRST_RECENT && ID <= LAST_RECENT)) {
        if (!load_case(DLG_, ID)) return;
    } else if (ID == NEW_CASE) {
        if (!SAVE_CASE_FIRST(DLG_, " before starting a new case?")) return;
        new_case();
    } else if (ID == SAVE_CASE_AS) {
        save_case_as(DLG_);
    } else {
        WARN("Not yet programmed");
        return;
    }
    show_case_changed();
}

Reload reload_changed_case() {
    const std::string file = users_case_file();
    // A file that is gone holds no case to load, nor the case shown.
    if (gone_since_read(file)) {
        keep_case_its_file_lost();
        return Reload::GONE;
    }
    LOG.line(SEPARATOR);
    LOG.line("Reading Case file " + file + ", modified externally");
    // Only a file that loads as it is takes the place of the case shown: a
    // file spoiled outside, or one the reader takes only with corrections,
    // would leave less than the case the user had, and perhaps the only
    // sound copy of it. The reader's errors go to the log.
    if (!lines_of_case_file(rtrim(CASE_FILE.CASE_FILE_PATH))) {
        LOG.line("- not loaded: the case stays as it was -");
        keep_case_its_file_lost();
        return Reload::REFUSED;
    }
    CaseModelCopy kept = take_case_model();
    const std::string date = CASE_FILE.CASE_FILE_DATE;
    if (LOADCASE(true)) {
        CASE_FLAGS.CASE_PRESENT = true;
        SETSTATUSTEXT(1, "Ready for Analysis");
        SETSTATUSTEXT(2, "Case file [" + name_and_extension(file) + "] modified externally and loaded");
        LOG.line("- Casefile modified externally and loaded -");
        return Reload::LOADED;
    }
    // Changed once more in between, into a file that does not load.
    LOG.line("Loading failed");
    give_back_case_model(std::move(kept));
    CASE_FILE.CASE_FILE_DATE = date;
    keep_case_its_file_lost();
    return Reload::REFUSED;
}

std::string why_case_file_lost(const std::string& file) {
    if (gone_since_read(file)) return "cannot be read: it has been moved or removed outside Velkaspor.";
    if (changed_since_read(file) && !lines_of_case_file(file))
        return "has been changed since the case was loaded and can no longer be loaded.";
    return {};
}

void keep_case_its_file_lost() {
    // Its file no longer holds the case: it is offered for saving.
    CASE_FLAGS.CASE_MODIFIED = true;
    show_case_changed();
}

void clear_case_views() {
    clear_result_page();
    // The graph would draw the last run's curves under the plot commands of
    // the case loaded now.
    CASE_ARRAYS.GRAPH_DATA.release();
    SETSTATUSTEXT(3, "");
}

std::string listed_for_a_box(const std::vector<std::string>& items, std::string_view separator) {
    constexpr size_t LISTED = 8;
    std::string list;
    for (size_t i = 0; i < items.size() && i < LISTED; ++i) list += (i > 0 ? std::string(separator) : "") + items[i];
    if (items.size() > LISTED) list += " and " + std::to_string(items.size() - LISTED) + " more";
    return list;
}

std::string what_a_save_drops() {
    const std::vector<std::string>& dropped = LOAD_STATE.DROPPED;
    if (dropped.empty()) return {};
    return "\rSaving it drops what could not be read: " + listed_for_a_box(dropped, ", ");
}

char ASK_SAVE_CASE(const std::string& QUESTION) {
    const std::string drops = what_a_save_drops();
    return drops.empty() ? ASK_YNC(QUESTION) : ASK_NYC(QUESTION + drops);
}

bool SAVE_CASE_FIRST(Dialog& DLG_, std::string_view ENDING) {
    // What the page in front holds is taken, so that no edit is lost; a field
    // it refuses (told by its own warning) keeps the case's last sound value
    // and holds up no command that leaves the case.
    page_fields_taken();
    // Whatever made the case (a load, New case, the empty case of a start
    // with nothing to open), a change the heading marks is offered for saving.
    if (!case_unsaved()) return true;
    // A case the reader corrected is marked changed: the question says what
    // its file would lose, so that No keeps it.
    const char answer = ASK_SAVE_CASE("Do you want to save the case file " + users_case_file() + std::string(ENDING));
    if (answer == 'C') return false;
    if (answer == 'N') return true;
    // Only a case that is on disk now may be left.
    return SAVE_CASE_AFTER_YES(DLG_);
}

bool SAVE_CASE_AFTER_YES(Dialog& DLG_) {
    drops_already_named = true;
    if (HOOKS.VELKASPORCASEFILE) HOOKS.VELKASPORCASEFILE(DLG_, SAVE_CASE_AS, Event::Click);
    // A Save case as that did not start (a run going on) leaves the mark
    // to no later one.
    drops_already_named = false;
    return !case_unsaved();
}

}  // namespace velkaspor
