#include "editors/primary_yields.h"

#include <set>
#include <utility>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casedata/value_rules.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "editors/case_species.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/shell_state.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

PrimaryYieldsPage G_PAGE;

namespace {

constexpr int PAGE_LIST = 1018;
constexpr int EDITOR = 114, SPECIES_COMBO = 1230, VALUE_FIELD = 1082, COMMENT_FIELD = 1079;
const char* const KEYWORD = "G(";
const char* const MARK = "*";
const char* const SPECIES_FIELD_NAME = "Primary Yield species";

void set_add_state(Dialog& page) {
    page.set_flag(ID_ADD, CASE_PARAMETERS.N_PRIMARY_YIELDS < CASE_PARAMETERS.N_SPECIES, Index::Enabled);
}

bool refreshable_known(const std::string& name) {
    for (int i = 1; i <= CASE_PARAMETERS.N_REFRESHABLES; ++i)
        if (rtrim(CASE_ARRAYS.REFR_NAMES(i)) == name) return true;
    return false;
}

// A yield is a real number or "<" and a refreshable parameter; warns when not.
bool value_accepted(const std::string& value) {
    if (!value.empty() && value[0] == '<') {
        if (refreshable_known(rtrim(value.substr(1)))) return true;
        WARN("You must specify a known refreshable parameter");
        return false;
    }
    // The whole text is the yield, as a run reads it: "1.5 x" is no number.
    if (whole_real(value) && case_number(value)) return true;
    WARN("You must fill in a proper value");
    return false;
}

// A yield of a species the case does not name would stop the next
// analysis; the line is kept, since a reaction may follow, and the user
// hears of it now.
void warn_unknown(const std::string& species) {
    warn_unknown_species(species, case_species(), "G-VALUE ERROR: UNKNOWN SPECIES:", "primary yield");
}

int run_editor() {
    return DLG(EDITOR).run_modal(WINDOW_STATE.MAIN_WINDOW);
}

void add(Dialog& page) {
    Dialog& ed = DLG(EDITOR);
    LineBlock block = primary_yield_lines();
    ed.set_text(VALUE_FIELD, "");
    ed.set_text(COMMENT_FIELD, "");
    G_PAGE.G_ADD_MODE = true;
    for (;;) {
        if (!editor_accepted(run_editor())) return;
        const std::string value = field_text(ed, VALUE_FIELD), species = field_text(ed, SPECIES_COMBO);
        if (is_blank(value) || is_blank(species)) {
            WARN("Nothing is added\rBoth specie and value must be specified");
            return;
        }
        G_PAGE.G_ADD_MODE = true;
        // Each refusal runs the editor again with the species as typed: a
        // refill would put the first species without a yield in its place,
        // and the user would give the yield to a species not chosen.
        G_PAGE.G_KEEP_FIELDS = true;
        if (!name_accepted(SPECIES_FIELD_NAME, species)) continue;
        if (!value_accepted(value)) {
            ed.set_text(VALUE_FIELD, "");
            continue;
        }
        const std::string comment = field_text(ed, COMMENT_FIELD);
        const std::string line = build_line(KEYWORD, species, value, comment);
        if (!line_fits(line, {{"Species", species}, {"Value", value}, {"Comment", comment}})) continue;
        if (find_key(block, line_key(line, 1), 1) > 0) {
            WARN("We already have a Primary Yield for this species");
            ed.set_text(VALUE_FIELD, "");
            ed.set_text(COMMENT_FIELD, "");
            continue;
        }
        G_PAGE.G_KEEP_FIELDS = false;
        append_line(block, line);
        case_changed();
        enable_by_selection(page, PAGE_LIST);
        warn_unknown(species);
        return;
    }
}

// The value Edit shows: the whole number as stored, else blank (a "<"
// reference must be typed again). OK takes the field back as it stands, so
// a value cut to the field's width would be stored as another number.
std::string shown_value(const std::string& value) {
    return value.find(',') == std::string::npos && edit::read_real(value) ? value : std::string();
}

void edit_line(Dialog& page) {
    LineBlock block = primary_yield_lines();
    const int k = line_to_edit(page, PAGE_LIST, block);
    if (k == 0) return;
    const auto fields = split_line(block.lines(k));
    if (!fields) {
        offer_to_remove_illegal_line(block, k);
        enable_by_selection(page, PAGE_LIST);
        return;
    }
    Dialog& ed = DLG(EDITOR);
    ed.set_int(SPECIES_COMBO, 0, Index::Count);
    ed.set_text(SPECIES_COMBO, fields->name);
    const std::string shown = shown_value(fields->value);
    ed.set_text(VALUE_FIELD, shown);
    ed.set_text(COMMENT_FIELD, fields->comment);
    G_PAGE.G_ADD_MODE = false;
    for (;;) {
        if (!editor_accepted(run_editor())) return;
        // A blank value fails the number test, so no line loses its value.
        const std::string value = left_adjusted(field_text(ed, VALUE_FIELD));
        if (!value_accepted(value)) {
            ed.set_text(VALUE_FIELD, shown);
            G_PAGE.G_ADD_MODE = false;
            continue;
        }
        const std::string species = field_text(ed, SPECIES_COMBO);
        // The species field is open on Edit: a yield moved to no species, or
        // to one that has a yield already, would store "G()=" or a second
        // yield for one species.
        if (is_blank(species)) {
            WARN("Both specie and value must be specified");
            ed.set_text(SPECIES_COMBO, fields->name);
            continue;
        }
        if (!name_accepted(SPECIES_FIELD_NAME, species)) {
            G_PAGE.G_KEEP_FIELDS = true;
            continue;
        }
        const std::string comment = field_text(ed, COMMENT_FIELD);
        const std::string line = build_line(KEYWORD, species, value, comment);
        if (!line_fits(line, {{"Species", species}, {"Value", value}, {"Comment", comment}})) {
            G_PAGE.G_KEEP_FIELDS = true;
            continue;
        }
        const std::string key = line_key(line, 1);
        bool taken = false;
        for (int i = 1; i <= block.count && !taken; ++i) taken = i != k && line_key(block.lines(i), 1) == key;
        if (taken) {
            WARN("We already have a Primary Yield for this species");
            ed.set_text(SPECIES_COMBO, fields->name);
            continue;
        }
        block.lines(k) = line;
        case_changed();
        enable_by_selection(page, PAGE_LIST);
        // The species field stays open on Edit: a yield moved to another
        // species is told of as an added one is.
        if (COMPRESS(species) != COMPRESS(fields->name)) warn_unknown(species);
        return;
    }
}

void remove(Dialog& page) {
    LineBlock block = primary_yield_lines();
    if (!block_shown(page, PAGE_LIST, block)) return;
    const std::vector<int> confirmed = confirm_each(block, page.selected_entries(PAGE_LIST),
                                                    "Do you really want to remove the Primary Yield: ");
    if (!confirmed.empty()) {
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(ID_REMOVE, false, Index::Enabled);
        remove_lines(block, confirmed);
    }
    page.set_flag(ID_EDIT, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

// The settings fields of the Irradiation page go into the case first.
void save_irradiation_settings() {
    int newtab = 0;
    HOOKS.SAVEPARAM(WINDOW_STATE.TAB_POSITIONS[TAB_IRRADIATION], newtab);
}

// The species names of the lines written "G(name)=" with a capital G.
std::set<std::string> species_with_yield() {
    std::set<std::string> named;
    const LineBlock block = primary_yield_lines();
    for (int i = 1; i <= block.count; ++i) {
        const std::string line = left_adjusted(block.lines(i));
        if (line.rfind(KEYWORD, 0) != 0) continue;
        const size_t end = line.find(")=");
        named.insert(end == std::string::npos ? std::string() : line.substr(2, end - 2));
    }
    return named;
}

}  // namespace

LineBlock primary_yield_lines() { return {CASE_ARRAYS.GVAL_LINES, CASE_PARAMETERS.N_PRIMARY_YIELDS}; }

const LibrarianForm& primary_yields_librarian() {
    static const LibrarianForm form{
        123, 1104, 1102, LIB_PRIMARY_YIELDS,
        "G_Values Librarian - select file to add from",
        "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||",
        {"G(", 2, MARK, false}, " - no Primary Yields specified -", false};
    return form;
}

void G_VALUES_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held(LIB_PRIMARY_YIELDS)) return;
    if (ID == PAGE_LIST) {
        if (KIND == Event::SelectionChange) {
            enable_by_selection(DLG, PAGE_LIST);
            set_add_state(DLG);
        } else if (KIND == Event::DoubleClick) {
            edit_line(DLG);
        } else {
            unexpected_action();
        }
        return;
    }
    if (KIND != Event::Click) return unexpected_action();
    switch (ID) {
        case ID_ADD:
            save_irradiation_settings();
            add(DLG);
            return set_add_state(DLG);
        case ID_EDIT:
            save_irradiation_settings();
            return edit_line(DLG);
        case ID_REMOVE:
            save_irradiation_settings();
            remove(DLG);
            return set_add_state(DLG);
        case ID_ADD_FROM_FILE:
            save_irradiation_settings();
            if (add_from_file(DLG, primary_yields_librarian(), primary_yield_lines())) set_add_state(DLG);
            return;
        default:
            WARN("Not yet programmed");
            set_add_state(DLG);
    }
}

void G_VALUES_SETUP(Dialog& DLG, int, Event KIND) {
    if (KIND != Event::Initialise || std::exchange(G_PAGE.G_KEEP_FIELDS, false)) return;
    const std::set<std::string> named = species_with_yield();
    DLG.set_int(SPECIES_COMBO, 0, Index::Count);
    if (!G_PAGE.G_ADD_MODE) return;
    bool first = true;
    for (int i = 1; i <= CASE_PARAMETERS.N_SPECIES; ++i) {
        const std::string name = rtrim(CASE_ARRAYS.SPECIES_NAMES(i));
        if (named.count(name) > 0) continue;
        DLG.set_text(SPECIES_COMBO, name, Index::AddEntry);
        if (first) DLG.set_text(SPECIES_COMBO, name);
        first = false;
    }
}

void G_VALUES_LIBRARIAN(Dialog& DLG, int ID, Event) {
    if (RUN_ACTIVE) return;
    const LibrarianForm& form = primary_yields_librarian();
    if (ID == ID_CANCEL) return hide_librarian(DLG, form);
    if (ID != ID_ACCEPT_ALL) return;
    replace_all(librarian_entries(form.dialog_id), primary_yield_lines(), MARK);
    hide_librarian(DLG, form);
    CASE_FLAGS.CASE_MODIFIED = true;
    HOOKS.SHOW_PARAMETERS();
    if (WINDOW_STATE.MAIN_WINDOW) WINDOW_STATE.MAIN_WINDOW->update();
}

}  // namespace velkaspor
