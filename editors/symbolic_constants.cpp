/*
 * Keeps the case's symbolic constants as three paired arrays (names, real values and comments)
 * whose length is the case's constant count. The page adds, edits, removes and sorts them; every
 * path changes all three arrays at the same positions. The librarian reads entries of the form
 * "#name=value!comment": unmarked entries are appended and marked entries update the constant of
 * the same name. Edit records the line it opened in SYMB_EDIT_LINE, Remove clears it, and the
 * timer reselects that line while the tab is shown. Page and librarian events are ignored while a
 * run is active.
 */
#include "editors/symbolic_constants.h"

#include <optional>
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/case_number_forms.h"
#include "casemodel/case_writer.h"
#include "casemodel/ui_case_arrays.h"
#include "editors/name_checks.h"
#include "engine/ui_services.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/windows.h"

namespace velkaspor {

// The only state the page keeps between events is the line last opened by Edit.
SymbolicPage SYMB_PAGE;

namespace {

constexpr int PAGE = 141, PAGE_LIST = 1121;
// These ids belong to the editor dialog, not the page. NAME_FIELD has the same number as
// PAGE_LIST, but the two are in different dialogs.
constexpr int EDITOR = 150, NAME_FIELD = 1121, VALUE_FIELD = 1185, COMMENT_FIELD = 1079;
constexpr const char* ADD_TITLE = "Add a new Symbolic Constant";

int& count() { return CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS; }
FArray<std::string>& names() { return CASE_ARRAYS.SYMB_NAMES; }
FArray<double>& values() { return CASE_ARRAYS.SYMB_VALUES; }
FArray<std::string>& comments() { return UI_CASE_ARRAYS.SYMB_COMMENTS; }
LineBlock name_block() { return {names(), count()}; }

void unexpected() { WARN("SymbConst_Editor Unexpected action"); }

// OK goes on; Cancel ends quietly; any other result is unexpected.
bool accepted(int result) {
    // Any result other than OK or Cancel is reported and treated as Cancel.
    if (result == ID_OK) return true;
    if (result != ID_CANCEL) unexpected();
    return false;
}

// The constant's line as a save writes it must fit a case line.
bool constant_fits(const std::string& name, double value, const std::string& comment) {
    // The value is passed as a double, so the check measures the line as the writer formats it
    // rather than as it was typed.
    return line_fits(symbolic_constant_line(name, value, comment), {{"Name", name}, {"Comment", comment}});
}

void append_constant(const std::string& name, double value, const std::string& comment) {
    // All three arrays are appended at the old count before the count is raised, so the triple
    // shares one index.
    append_entry(names(), count(), cut(name));
    append_entry(values(), count(), value);
    append_entry(comments(), count(), cut(comment));
    ++count();
}

void clear_editor(Dialog& ed) {
    for (int id : {NAME_FIELD, VALUE_FIELD, COMMENT_FIELD}) ed.set_text(id, "");
    ed.set_flag(NAME_FIELD, true, Index::Enabled);
    ed.set_title(ADD_TITLE);
}

// "k9 x" would be read back as "k9" with the rest lost.
bool name_syntax_ok(const std::string& name) { return is_single_name(name); }

void add(Dialog& page) {
    Dialog& ed = DLG(EDITOR);
    clear_editor(ed);
    for (;;) {
        if (!accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string name = cut(field_text(ed, NAME_FIELD));
        const std::string value_text = field_text(ed, VALUE_FIELD);
        // Both fields blank ends Add quietly; a blank name alone asks again.
        if (is_blank(name) && is_blank(value_text)) return WARN("Nothing is added");
        if (is_blank(name)) {
            WARN("You must specify a symbolic constant");
            continue;
        }
        if (!name_syntax_ok(name)) {
            WARN("Illegal syntax for symbolic constant name: " + name);
            ed.set_text(NAME_FIELD, "");
            ed.set_flag(NAME_FIELD, true, Index::Enabled);
            ed.set_title(ADD_TITLE);
            continue;
        }
        if (is_blank(value_text)) {
            WARN("You must specify a value");
            continue;
        }
        double value = 0.0;
        // The value is read before the duplicate check, so a duplicate name with a bad value gets
        // the value warning first.
        if (!DLGGETREAL8(ed, VALUE_FIELD, value)) {
            WARN("You must specify a proper real value");
            continue;
        }
        if (find_name(names(), count(), name) > 0) {
            WARN("We already have a Symbolic Constant with this name");
            // A duplicate resets all the fields and the title to an empty Add form.
            clear_editor(ed);
            continue;
        }
        const std::string comment = field_text(ed, COMMENT_FIELD);
        if (!constant_fits(name, value, comment)) continue;
        append_constant(name, value, comment);
        break;
    }
    case_changed();
    enable_by_selection(page, PAGE_LIST);
}

void edit(Dialog& page) {
    if (entry_count(page, PAGE_LIST) == 0) return;
    const std::vector<int> picked = page.selected_entries(PAGE_LIST);
    // Only the first selected entry is edited.
    const int k = picked.empty() ? 0 : picked.front();
    SYMB_PAGE.SYMB_EDIT_LINE = k;
    if (k == 0 || k > count()) return;
    Dialog& ed = DLG(EDITOR);
    ed.set_text(NAME_FIELD, names()(k));
    // The name cannot be changed here; Edit changes only the value and the comment.
    ed.set_flag(NAME_FIELD, false, Index::Enabled);
    // As the case file holds it, in the fewest digits that keep the value.
    show_real(ed, VALUE_FIELD, real_text(values()(k)), values()(k));
    // Keeps the stored value as it was when the dialog opened.
    EDITED_SYMBOL_VALUE = values()(k);
    ed.set_text(COMMENT_FIELD, comments()(k));
    ed.set_title("Edit Symbolic Constant");
    for (;;) {
        if (!accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        if (is_blank(field_text(ed, VALUE_FIELD))) {
            WARN("You must enter a value or Cancel");
            continue;
        }
        double value = values()(k);
        if (!DLGGETREAL8(ed, VALUE_FIELD, value)) {
            WARN("You must specify a proper real value");
            continue;
        }
        const std::string comment = field_text(ed, COMMENT_FIELD);
        // The fit check uses the stored name, since the name field was disabled.
        if (!constant_fits(names()(k), value, comment)) continue;
        // The value and comment are stored together, and only after the line fits.
        values()(k) = value;
        comments()(k) = comment;
        return case_changed();
    }
}

void remove(Dialog& page) {
    if (entry_count(page, PAGE_LIST) == 0 || count() <= 0) return;
    LineBlock block = name_block();
    const std::vector<int> gone =
        confirm_each(block, page.selected_entries(PAGE_LIST), "Do you really want to remove the Symbolic Constant: #",
                     {.yes_to_all = true, .to_the_last = true});
    if (!gone.empty()) {
        // Values and comments are removed at the confirmed positions before the names, so the
        // triples stay matched.
        remove_entries(values(), count(), gone);
        remove_entries(comments(), count(), gone);
        remove_lines(block, gone);
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(ID_REMOVE, false, Index::Enabled);
    }
    page.set_flag(ID_EDIT, false, Index::Enabled);
    SYMB_PAGE.SYMB_EDIT_LINE = 0;
    HOOKS.SHOW_PARAMETERS();
}

void sort() {
    if (count() <= 0) return;
    const WaitCursor wait;
    // Each swap exchanges all three arrays, so a constant's value and comment move with its name.
    exchange_sort(
        count(), [](int i, int j) { return padded_greater(names()(i), names()(j)); },
        [](int i, int j) {
            std::swap(names()(i), names()(j));
            std::swap(values()(i), values()(j));
            std::swap(comments()(i), comments()(j));
        });
    case_changed();
}

// A librarian entry "#name=value!comment" in its parts.
struct Item {
    std::string name, comment;
    double value = 0.0;
};

// An entry without "=" is no constant, and one whose value is not a number
// is refused by the caller. The value is read whole: its first characters
// alone may be another number (1.23 of 1.2345678901234567890123456789E-05).
std::optional<Item> read_item(std::string entry, bool& unreadable) {
    unreadable = false;
    Item item;
    if (const size_t bang = entry.find('!'); bang != std::string::npos) {
        item.comment = cut(entry.substr(bang + 1));
        entry.erase(bang);
    }
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::optional<double> value = first_free_real(entry.substr(eq + 1));
    item.name = entry.substr(1, eq - 1);
    if (!value || is_blank(item.name)) {
        // Only a bad value or a blank name is reported as unreadable; an entry without "=" is
        // skipped without a message.
        unreadable = true;
        return std::nullopt;
    }
    item.value = *value;
    return item;
}

void accept(Dialog& lib, bool all) {
    const LibrarianForm& form = symbolic_librarian();
    const std::vector<std::string> entries = librarian_items(lib, form, all);
    const std::string& mark = form.scan.mark;
    std::string refused;
    // Unmarked entries are appended as new constants; even a name that already exists is appended
    // again.
    for (const std::string& e : entries) {
        if (e.starts_with(mark)) continue;
        bool unreadable = false;
        const std::optional<Item> item = read_item(e, unreadable);
        if (unreadable) refused += "\r" + e;
        if (!item) continue;
        append_constant(item->name, item->value, item->comment);
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    for (const std::string& e : entries) {
        if (!e.starts_with(mark)) continue;
        bool unreadable = false;
        const std::optional<Item> item = read_item(e.substr(mark.size()), unreadable);
        if (unreadable) refused += "\r" + e;
        // A marked entry updates the first constant of that name. When no constant has that name
        // it is skipped, though an unreadable one is still listed.
        const int i = item ? find_name(names(), count(), item->name) : 0;
        if (i == 0) continue;
        values()(i) = item->value;
        comments()(i) = item->comment;
        CASE_FLAGS.CASE_MODIFIED = true;
    }
    hide_librarian(lib, form);
    // The refused entries are reported once, after the librarian is hidden, with each entry shown
    // as it came.
    if (!refused.empty()) WARN("Not taken: a symbolic constant needs a name and a real value" + refused);
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

const LibrarianForm& symbolic_librarian() {
    static const LibrarianForm form{
        169, 1411, 1412, LIB_SYMBOLIC,
        "Symbolic Constants library - select file to add from",
        "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||",
        {"#", 2, KEY_MARK, true}, "", true};
    return form;
}

// Serves both the editor dialog and the page. For the editor it only sets the first focus, to the
// value field when the name field is already filled.
void SYMBCONST_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    if (DLG.id() == EDITOR) {
        // Edit starts in the value field, Add in the name field.
        if (KIND == Event::Initialise && !is_blank(DLG.get_text(NAME_FIELD).value_or("")))
            DLG.set_focus(VALUE_FIELD);
        return;
    }
    // Page actions in order: selection change, Add, Edit, Remove, Sort, Add from file with a key
    // block of "#" names, the not-programmed message, and the handler for unexpected events.
    static const PageActions actions{
        [](Dialog& page) { enable_by_selection(page, PAGE_LIST); },
        add, edit, remove, [](Dialog&) { sort(); },
        [](Dialog& page) {
            NameKeys keys("#", names(), count());
            add_from_file(page, symbolic_librarian(), keys.block());
        },
        "SymbConst_Editor - Not yet programmed", unexpected};
    dispatch_page(DLG, PAGE_LIST, ID, KIND, actions);
}

void SYMBCONST_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    if (!RUN_ACTIVE) dispatch_librarian(DLG, symbolic_librarian(), ID, KIND, accept);
}

void symbolic_timer() {
    // Reselects the line last opened by Edit, but only while the tab is shown and a line is
    // recorded.
    if (tab_is_shown(TAB_SYMBOLIC) && SYMB_PAGE.SYMB_EDIT_LINE > 0)
        reselect_entry(DLG(PAGE), PAGE_LIST, SYMB_PAGE.SYMB_EDIT_LINE);
}

}  // namespace velkaspor
