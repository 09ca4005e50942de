#include "editors/start_concentrations.h"

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"
#include "casemodel/case_flags.h"
#include "editors/case_species.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/last_saved.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

ConcentrationsPage CONC_PAGE;

namespace {

constexpr int PAGE_LIST = 1017, LAST_SAVED = 1072;
constexpr int EDITOR = 115, SPECIES_FIELD = 1083, VALUE_FIELD = 1073, COMMENT_FIELD = 1079;
const char* const KEYWORD = "Con(";

LibraryScan scan(bool compressed) { return {"CON(", 4, KEY_MARK, compressed}; }

// Last saved lists the save file's lines as written, only left-adjusted.
const LibraryScan& last_saved_scan() {
    static const LibraryScan s = scan(false);
    return s;
}

// The value field's whole text is a number (blanks ignored, all blanks read
// as 0): the text a refused key puts back is the value whole, never its
// first characters.
bool field_number(std::string_view text) { return edit::read_real(text).has_value(); }

// A number, or the start of one while it is typed ("-", ".", "1E", "4E-"):
// a text that one more digit makes a number.
bool number_being_typed(const std::string& text) { return field_number(text) || field_number(text + "1"); }

void clear_editor(Dialog& ed) {
    for (int id : {SPECIES_FIELD, VALUE_FIELD, COMMENT_FIELD}) ed.set_text(id, "");
    ed.set_flag(SPECIES_FIELD, true, Index::Enabled);
    ed.set_title("Add a new concentration");
}

// On OK the value must be whole: the live check lets the start of a number
// pass ("1E-") so that one can be typed. A "#" value names a constant.
bool value_complete(const std::string& value) {
    // The whole value, as a run reads it, not only the part the live check sees.
    if (value[0] == '#' || case_number(value)) return true;
    WARN("You must enter a proper (real) value");
    return false;
}

bool symbol_declared(const std::string& name) {
    for (int i = 1; i <= CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS; ++i)
        if (rtrim(CASE_ARRAYS.SYMB_NAMES(i)) == name) return true;
    return false;
}

// A run refuses a concentration naming an undeclared constant; it may be
// declared later, so the value is kept and the user told.
void warn_undeclared_symbol(const std::string& value) {
    if (value[0] == '#' && !symbol_declared(rtrim(value.substr(1))))
        WARN("The symbolic constant " + value + " is not yet declared");
}

void add(Dialog& page) {
    Dialog& ed = DLG(EDITOR);
    LineBlock block = concentration_lines();
    // A refused first keystroke must not bring back a value of an earlier dialog.
    CONC_PAGE.CONC_LAST_GOOD_VALUE.clear();
    clear_editor(ed);
    for (;;) {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string species = field_text(ed, SPECIES_FIELD), value = field_text(ed, VALUE_FIELD);
        // A line without a species would be refused by the next Edit and lost.
        if (is_blank(value) || is_blank(species)) {
            WARN("Nothing is added");
            return;
        }
        if (!name_accepted("Concentration species", species)) continue;
        if (!value_complete(value)) continue;
        const std::string comment = field_text(ed, COMMENT_FIELD);
        const std::string line = build_line(KEYWORD, species, value, comment);
        if (!line_fits(line, {{"Species", species}, {"Value", value}, {"Comment", comment}})) continue;
        if (find_key(block, line_key(line, 4), 4) > 0) {
            WARN("We already have a Concentration specified for this species");
            clear_editor(ed);
            continue;
        }
        append_line(block, line);
        case_changed();
        enable_by_selection(page, PAGE_LIST);
        // A species that no reaction names would stop the next analysis.
        warn_unknown_species(species, case_species(), "CON-VALUE ERROR: UNKNOWN SPECIES:",
                             "concentration");
        warn_undeclared_symbol(value);
        return;
    }
}

void edit_line(Dialog& page) {
    LineBlock block = concentration_lines();
    const int k = line_to_edit(page, PAGE_LIST, block);
    if (k == 0) return;
    CONC_PAGE.CONC_EDIT_LINE = k;
    const auto fields = split_line(block.lines(k));
    if (!fields) {
        offer_to_remove_illegal_line(block, k);
        return;
    }
    Dialog& ed = DLG(EDITOR);
    ed.set_text(SPECIES_FIELD, fields->name);
    ed.set_flag(SPECIES_FIELD, false, Index::Enabled);
    ed.set_text(VALUE_FIELD, fields->value);
    ed.set_text(COMMENT_FIELD, fields->comment);
    CONC_PAGE.CONC_LAST_GOOD_VALUE = fields->value;
    ed.set_title("Concentrations Editor");
    for (;;) {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string value = field_text(ed, VALUE_FIELD);
        // An emptied value would store the line without its concentration.
        if (is_blank(value)) {
            WARN("Nothing is changed: a concentration needs a value");
            return;
        }
        if (!value_complete(value)) continue;
        const std::string comment = field_text(ed, COMMENT_FIELD);
        const std::string line = build_line(KEYWORD, field_text(ed, SPECIES_FIELD), value, comment);
        if (!line_fits(line, {{"Value", value}, {"Comment", comment}})) continue;
        warn_undeclared_symbol(value);
        block.lines(k) = line;
        case_changed();
        return;
    }
}

void remove(Dialog& page) {
    LineBlock block = concentration_lines();
    if (!block_shown(page, PAGE_LIST, block)) return;
    if (!ASK_NY("Do you really want to remove the selected Concentration(s)")) return;
    const std::vector<int> picked = page.selected_entries(PAGE_LIST);
    if (!picked.empty()) {
        remove_lines(block, picked);
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(ID_REMOVE, false, Index::Enabled);
    }
    CONC_PAGE.CONC_EDIT_LINE = 0;
    page.set_flag(ID_EDIT, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

// Merges the "CON(" lines of the save file of the last run of the case
// shown into the case: never another case's end state.
void last_saved() {
    if (!save_file_of_case_shown()) {
        show_last_saved_button();
        WARN("There is no save file of a run of this case");
        return;
    }
    LineBlock block = concentration_lines();
    const auto entries = read_library_file(PATHS.LAST_SAVED_CONC_FILE, last_saved_scan(), block);
    if (!entries) {
        WARN("Error opening last saved concentrations:");
        return;
    }
    fill_librarian(DLG(concentrations_librarian().dialog_id), concentrations_librarian(), *entries);
    merge_by_key(*entries, block, last_saved_scan());
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

LineBlock concentration_lines() { return {CASE_ARRAYS.CONC_LINES, CASE_PARAMETERS.N_START_CONCENTRATIONS}; }

const LibrarianForm& concentrations_librarian() {
    static const LibrarianForm form{
        122, 1103, 1101, LIB_CONCENTRATIONS,
        "Concentrations library - select file to add from",
        "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.dat;*.vkc|Saved concentrations (*.sav)|*.sav|"
        "all files|*.*||",
        scan(true), "", true};
    return form;
}

void CONCENTRATIONS_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held(LIB_CONCENTRATIONS)) return;
    if (ID == PAGE_LIST) {
        if (KIND == Event::SelectionChange) enable_by_selection(DLG, PAGE_LIST);
        else if (KIND == Event::DoubleClick) edit_line(DLG);
        else unexpected_action();
        return;
    }
    if (KIND != Event::Click) return unexpected_action();
    switch (ID) {
        case ID_ADD: return add(DLG);
        case ID_EDIT: return edit_line(DLG);
        case ID_REMOVE: return remove(DLG);
        case ID_ADD_FROM_FILE: add_from_file(DLG, concentrations_librarian(), concentration_lines()); return;
        case LAST_SAVED: return last_saved();
        default: WARN("Not yet programmed");
    }
}

void CONCENTRATIONS_EDITOR_CHECK(Dialog& DLG, int ID, Event) {
    const std::string text = DLG.get_text(ID).value_or("");
    if (!text.empty() && text[0] == '#') return;
    const size_t comma = text.find(',');
    if (comma == std::string::npos && number_being_typed(text)) {
        CONC_PAGE.CONC_LAST_GOOD_VALUE = text;
        typed_fault_mended(DLG, ID);
        return;
    }
    if (comma != std::string::npos) CONC_PAGE.CONC_LAST_GOOD_VALUE = std::string(text).erase(comma, 1);
    warn_typed_fault(DLG, ID, "You must enter a proper (real) value",
                     [&DLG, ID] { DLG.set_text(ID, CONC_PAGE.CONC_LAST_GOOD_VALUE); });
}

void CONCENTRATIONS_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    dispatch_librarian(DLG, concentrations_librarian(), ID, KIND, [](Dialog& lib, bool all) {
        merge_by_key(librarian_items(lib, concentrations_librarian(), all), concentration_lines(),
                     concentrations_librarian().scan);
        hide_librarian(lib, concentrations_librarian());
        HOOKS.SHOW_PARAMETERS();
    });
}

}  // namespace velkaspor
