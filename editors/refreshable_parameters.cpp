/*
 * Keeps the case's refreshable parameters, named expressions held as two paired arrays (names and
 * definitions) whose length is the case parameter count. The page can add, edit, remove and sort
 * them, and can merge them from a librarian. Every change keeps the two arrays in step and ends in
 * case_changed or in setting CASE_MODIFIED. Isotope yields point at a parameter by its 1-based
 * position, so Remove and Sort take a copy of the names before they change anything and then
 * relink the yields to the new positions. The page dispatcher, the librarian dispatcher and the
 * timer all share the one formula text, which the pane draws.
 */
#include "editors/refreshable_parameters.h"

#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_writer.h"
#include "casemodel/ui_case_arrays.h"
#include "editors/name_checks.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {

namespace {

constexpr int PAGE = 138, PAGE_LIST = 1113;
constexpr int EDITOR = 151, NAME_FIELD = 1083, DEFINITION_FIELD = 1186;
constexpr int FORMULA_WIDTH = 1000;
constexpr const char* RADIATION_LETTERS = "ABGN";

int& count() { return CASE_PARAMETERS.N_REFRESHABLES; }
FArray<std::string>& names() { return CASE_ARRAYS.REFR_NAMES; }
FArray<std::string>& definitions() { return UI_CASE_ARRAYS.REFR_DEFS; }
LineBlock name_block() { return {names(), count()}; }
std::string& formula() { return current_formula(PANE_REFRESHABLES); }

// Builds the pane text "<name=definition", with the name cut so that the "=" still fits. For
// example, name "k1" and definition "2*k0" give "<k1=2*k0". The whole text is then cut to
// FORMULA_WIDTH.
std::string formula_of(int j) { return cut("<" + cut(names()(j), FORMULA_WIDTH - 1) + "=" + definitions()(j), FORMULA_WIDTH); }

void show_formula_of(Dialog& page, int j) {
    // Any j of 0 or below clears the pane and turns off Save formula, so nothing is saved when no
    // parameter is selected.
    formula() = j > 0 ? formula_of(j) : std::string();
    draw_formula(page, formula());
    page.set_flag(ID_SAVE_FORMULA, j > 0, Index::Enabled);
}

// The isotope yields refer to a parameter by its position: after the order
// changed they point again at the parameter of the name they had, the first
// one of that name. A yield whose parameter is gone is no longer given (the
// case writer would otherwise name whatever parameter now stands there);
// the user is told which.
void relink_isotope_yields(const std::vector<std::string>& old_names) {
    FArray2<YieldValue>& yields = CASE_ARRAYS.GIS_VALUES;
    // A case without isotope yields has nothing to relink.
    if (!yields.allocated()) return;
    std::string lost;
    for (int t = yields.lbound1(); t <= yields.ubound1(); ++t) {
        for (int s = yields.lbound2(); s <= yields.ubound2(); ++s) {
            YieldValue& y = yields(t, s);
            // Positions of 0 or below, and positions past the old list, are left as they are; only
            // a valid old position has a name to look up.
            if (y.RP <= 0 || y.RP > static_cast<int>(old_names.size())) continue;
            const std::string& name = old_names[static_cast<size_t>(y.RP - 1)];
            y.RP = find_name(names(), count(), name);
            if (y.RP > 0) continue;
            // -1 marks the yield as no longer given, so the writer does not name whatever
            // parameter now holds that position.
            y.RP = -1;
            const std::string species = CASE_ARRAYS.SPECIES_NAMES.in_range(s) ? rtrim(CASE_ARRAYS.SPECIES_NAMES(s)) : "";
            // The yield's first index picks its letter in a cycle of four. For example, t=3 gives
            // index 2, which is 'G'. The loss is listed as "G<letter>(species)=<name".
            lost += "\rG" + std::string(1, RADIATION_LETTERS[(t - 1) & 3]) + "(" + species + ")=<" + name;
        }
    }
    if (!lost.empty()) WARN("These isotope yields referred to a removed Refreshable Parameter and are no longer given:" + lost);
}

// A copy of names 1..count, taken before the arrays change. Position p is found at old_names[p-1].
std::vector<std::string> name_list() {
    std::vector<std::string> v;
    for (int i = 1; i <= count(); ++i) v.push_back(names()(i));
    return v;
}

void append_parameter(const std::string& name, const std::string& definition) {
    // Both arrays are appended at the same count, and the count is raised only afterwards, so the
    // name and its definition share one index.
    append_entry(names(), count(), cut(name));
    append_entry(definitions(), count(), cut(definition));
    ++count();
}

// "k9 x" would be read back as "k9" with the rest lost.
bool name_syntax_ok(const std::string& name) { return is_single_name(name); }

// The parameter's line as a save writes it must fit a case line.
bool parameter_fits(const std::string& name, const std::string& def) {
    return line_fits(refreshable_line(name, def), {{"Name", name}, {"Definition", def}});
}

void start_add(Dialog& ed) {
    ed.set_text(NAME_FIELD, "");
    ed.set_text(DEFINITION_FIELD, "");
    ed.set_flag(NAME_FIELD, true, Index::Enabled);
    ed.set_title("Add a new Refreshable Parameter");
}

void add(Dialog& page) {
    Dialog& ed = DLG(EDITOR);
    start_add(ed);
    // The dialog runs again after each refusal, and the typed fields stay unless a branch resets
    // them.
    for (;;) {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string name = cut(field_text(ed, NAME_FIELD)), def = field_text(ed, DEFINITION_FIELD);
        if (is_blank(name) && is_blank(def)) return WARN("Nothing is added");
        if (is_blank(name)) {
            WARN("You must specify a Refreshable Parameter");
            continue;
        }
        if (!name_syntax_ok(name)) {
            WARN("Illegal syntax for Refreshable Parameter name: " + name);
            // A bad name clears only the name field, so the definition is kept for the next try.
            ed.set_text(NAME_FIELD, "");
            ed.set_flag(NAME_FIELD, true, Index::Enabled);
            ed.set_title("Add a new Refreshable Parameter");
            continue;
        }
        if (find_name(names(), count(), name) > 0) {
            WARN("We already have a Refreshable Parameter with this name");
            // A duplicate name resets all the fields, because start_add clears the definition as
            // well.
            start_add(ed);
            continue;
        }
        if (is_blank(def)) {
            WARN("You must specify a value");
            continue;
        }
        // A line that does not fit shows the dialog again with the same text.
        if (!parameter_fits(name, def)) continue;
        append_parameter(name, def);
        break;
    }
    enable_by_selection(page, PAGE_LIST);
    // The new parameter is always the last one, so its formula is the one drawn.
    show_formula_of(page, count());
    case_changed();
}

void edit(Dialog& page) {
    // j is the chosen line, or 0 when there is none to edit.
    const int j = line_to_edit(page, PAGE_LIST, name_block());
    if (j == 0) return;
    Dialog& ed = DLG(EDITOR);
    ed.set_text(NAME_FIELD, names()(j));
    ed.set_flag(NAME_FIELD, true, Index::Enabled);
    ed.set_text(DEFINITION_FIELD, definitions()(j));
    ed.set_title("Refreshable Parameter Editor");
    for (;;) {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string name = cut(field_text(ed, NAME_FIELD)), def = field_text(ed, DEFINITION_FIELD);
        // A blank name would be taken for a parameter marked for removal and
        // a blank or malformed one written into a case that cannot be read
        // back; a duplicate the engine reports itself.
        if (is_blank(name) || is_blank(def)) {
            WARN("Nothing is changed: a Refreshable Parameter needs a name and a definition");
            return;
        }
        if (!name_syntax_ok(name)) {
            WARN("Illegal syntax for Refreshable Parameter name: " + name);
            continue;
        }
        // The parameter's own line does not count as a duplicate, so the name can be kept
        // unchanged.
        if (const int other = find_name(names(), count(), name); other > 0 && other != j) {
            WARN("We already have a Refreshable Parameter with this name");
            continue;
        }
        // References "<name" and expressions name a parameter by its name;
        // a rename under them would leave them naming another one, or none.
        if (rtrim(name) != rtrim(names()(j))) {
            if (const std::string used = first_reference(names()(j), j); !used.empty()) {
                WARN("The Refreshable Parameter " + rtrim(names()(j)) + " is not renamed: it is used in\r" + used +
                     "\rChange that reference first, or add the parameter under the new name.");
                // The old name is put back, and the definition as typed stays.
                ed.set_text(NAME_FIELD, names()(j));
                continue;
            }
        }
        if (!parameter_fits(name, def)) continue;
        names()(j) = name;
        definitions()(j) = cut(def);
        break;
    }
    case_changed();
    page.set_flag(PAGE_LIST, true, j);
    show_formula_of(page, j);
    enable_by_selection(page, PAGE_LIST);
    if (WINDOW_STATE.SHOWN_PAGE_WINDOW) WINDOW_STATE.SHOWN_PAGE_WINDOW->repaint();
}

// Removes the confirmed entries from both arrays and relinks the isotope yields. The formula pane
// and Remove/Edit are then cleared because no selection is left.
void remove(Dialog& page) {
    if (entry_count(page, PAGE_LIST) == 0) return;
    LineBlock block = name_block();
    const std::vector<int> gone =
        confirm_each(block, page.selected_entries(PAGE_LIST),
                     "Do you really want to remove the Refreshable Parameter: <", {.yes_to_all = false});
    if (!gone.empty()) {
        // This copy must be taken before the removal; afterwards the old positions can no longer
        // be mapped to names.
        const std::vector<std::string> old_names = name_list();
        // Definitions are removed at the same positions as the names, so the pairs stay matched.
        remove_entries(definitions(), count(), gone);
        remove_lines(block, gone);
        relink_isotope_yields(old_names);
        formula().clear();
        draw_formula(page, formula());
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(ID_REMOVE, false, Index::Enabled);
    }
    page.set_flag(ID_EDIT, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

void sort() {
    if (count() <= 0) return;
    {
        const WaitCursor wait;
        const std::vector<std::string> old_names = name_list();
        // An exchange sort by padded name that swaps a name and its definition together, so each
        // pair moves as one.
        exchange_sort(
            count(), [](int i, int j) { return padded_greater(names()(i), names()(j)); },
            [](int i, int j) {
                std::swap(names()(i), names()(j));
                std::swap(definitions()(i), definitions()(j));
            });
        // The yields follow their parameters to their new positions through the names taken before
        // sorting.
        relink_isotope_yields(old_names);
        case_changed();
    }
    // The main window is updated after the wait cursor's scope has ended.
    if (WINDOW_STATE.MAIN_WINDOW) WINDOW_STATE.MAIN_WINDOW->update();
}

void selection_changed(Dialog& page) {
    // The placeholder of an empty block is no parameter.
    if (count() <= 0) return draw_formula(page, "");
    const std::vector<int> picked = page.selected_entries(PAGE_LIST);
    // Edit needs exactly one selected entry; Remove needs at least one.
    enable_edit_remove(page, picked.size() == 1, !picked.empty());
    // A selection past the count, such as the placeholder line, shows an empty formula.
    show_formula_of(page, picked.empty() || picked.front() > count() ? 0 : picked.front());
}

// Name and definition of a librarian entry "<name=definition"; false for an
// entry without "=" or without a name.
bool split_entry(const std::string& entry, std::string& name, std::string& def) {
    // For example, "<k1=2*k0" has eq=3, which gives name "k1" and definition "2*k0". The entry
    // "<=x" has eq=1 and is refused because it has no name.
    const size_t eq = entry.find('=');
    if (eq == std::string::npos || eq < 2) return false;
    name = entry.substr(1, eq - 1);
    def = entry.substr(eq + 1);
    return true;
}

void accept(Dialog& lib, bool all) {
    const LibrarianForm& form = refreshables_librarian();
    const std::vector<std::string> items = librarian_items(lib, form, all);
    const std::string& mark = form.scan.mark;
    std::string name, def;
    // First pass: entries without the mark are appended as new parameters. The formula text is
    // left at the last item seen.
    for (const std::string& item : items) {
        formula() = cut(item, FORMULA_WIDTH);
        if (item.starts_with(mark) || !split_entry(item, name, def)) continue;
        append_parameter(name, def);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    // Second pass: marked entries overwrite the parameter of the same name. Because the first pass
    // ran earlier, these also reach parameters appended in that pass. A marked entry whose name is
    // absent is skipped without a message.
    for (const std::string& item : items) {
        if (!item.starts_with(mark) || !split_entry(item.substr(mark.size()), name, def)) continue;
        const int i = find_name(names(), count(), name);
        if (i == 0) continue;
        names()(i) = cut(name);
        definitions()(i) = cut(def);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    hide_librarian(lib, form);
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

const LibrarianForm& refreshables_librarian() {
    static const LibrarianForm form{
        170, 1414, 1413, LIB_REFRESHABLES,
        "Refreshable library - select file to add from",
        "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||",
        {"<", 2, KEY_MARK, true}, "", true};
    return form;
}

void REFRESHABLE_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (page_events_held()) return;
    // Page actions in order: selection change, Add, Edit, Remove, Sort, and Add from file. Add
    // from file is given a key block of "<" names to match against.
    static const PageActions actions{selection_changed, add, edit, remove, [](Dialog&) { sort(); }, [](Dialog& page) {
                                         NameKeys keys("<", names(), count());
                                         add_from_file(page, refreshables_librarian(), keys.block());
                                     }};
    dispatch_page(DLG, PAGE_LIST, ID, KIND, actions);
}

void REFRESHABLE_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    // Librarian events are ignored while a run is active.
    if (!RUN_ACTIVE) dispatch_librarian(DLG, refreshables_librarian(), ID, KIND, accept);
}

void TIMERPROCR() {
    // Redraws the same formula text on each tick, but only while the page's tab is shown.
    if (tab_is_shown(TAB_REFRESHABLES)) draw_formula(DLG(PAGE), formula());
}

}  // namespace velkaspor
