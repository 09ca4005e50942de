/*
 * Edits the case's exchange equations, text lines of the form d(species)/dt=expression with an
 * optional comment after "!", held in the line array that exchange_lines pairs with
 * N_EXCHANGE_EQUATIONS. EXCHANGE_EDITOR passes page events to Add, Edit, Remove, Sort and
 * Add-from-library. Add and Edit run the modal editor in a loop until its fields make an accepted
 * line or the user gives up. formula() holds the text the formula pane draws, and each action
 * rewrites it. After an Edit, a short timer runs the shared formula hook, where exchange_timer
 * redraws the pane and selects the entry in EXCH_EDIT_LINE again. EXCHANGE_LIBRARIAN either
 * appends library lines or uses marked entries to replace case lines with the same head, then
 * closes the gaps.
 */
#include "editors/exchange_equations.h"

#include <optional>
#include <string>
#include <vector>

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casedata/text_helpers.h"
#include "casemodel/case_flags.h"
#include "casemodel/reader_line.h"
#include "casemodel/ui_case_arrays.h"
#include "engine/ui_services.h"
#include "platform/timers.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/typed_faults.h"
#include "shell/windows.h"

namespace velkaspor {

// Edit sets EXCH_EDIT_LINE to the first selected entry before it checks that entry, so
// exchange_timer can select that entry again and then reset the field to 0.
ExchangePage EXCH_PAGE;

namespace {

// HEAD_FROM is the position from which line_key takes a line's head, for case lines and library
// lines alike, so replacement can compare the two.
constexpr int PAGE = 142, PAGE_LIST = 1120, FORMULA_SCROLL = 1211;
constexpr int EDITOR = 149, SPECIES_FIELD = 1083, EXPRESSION_FIELD = 1186, COMMENT_FIELD = 1079;
constexpr int LIB_LIST = 1285, ADD_ALL = 7, REPLACE = 1287, REPLACE_ALL = 1288;
constexpr int FORMULA_WIDTH = 1000, HEAD_FROM = 2;
// Delay of the one-off timer that Edit starts; its hook redraws the pane and selects the edited
// entry again.
constexpr int EDIT_REDRAW_MS = 100;
const std::string UNMARKED = "   ";

// Add, Edit, Remove, selection changes and take all rewrite this text, and both timers draw it.
std::string& formula() { return current_formula(PANE_EXCHANGE); }
// This is the same counter that exchange_lines pairs with the line array, so 1 to count() are the
// valid line numbers.
int& count() { return CASE_PARAMETERS.N_EXCHANGE_EQUATIONS; }

// The head of a library line as marking compares it: from the "(" up to
// the "=", of the line without blanks, tabs and comment.
std::string library_head(std::string_view line) { return line_key(HEAD(COMPRESS(line), 0, "!"), HEAD_FROM); }

bool marked(const std::string& entry) { return entry.starts_with(exchange_librarian().scan.mark); }
// The library line of an entry: without its mark or its blanks in front.
std::string library_line(const std::string& entry) {
    return left_adjusted(entry.substr(marked(entry) ? exchange_librarian().scan.mark.size() : 0));
}

// A run reads the species between "d(" and ")/dt=" by the rules of species
// names; warns when it could not. A blank inside the name, which a run would
// drop, joining the name up, is refused with the text kept to be mended.
bool species_accepted(const std::string& species) {
    if (!name_accepted("Exchange Species", species)) return false;
    // SPECNAME reads the name with its blanks removed. A nonzero ierr means a run could not read
    // it, and the n that SPECNAME leaves is compared with SPECIES_NAME_LENGTH to add the length
    // rule to the warning.
    int n = 0, ierr = 0;
    SPECNAME(COMPRESS(species), " ", n, ierr);
    if (ierr == 0) return true;
    std::string why = "Illegal syntax for the species name: " + trim(species);
    if (n > SPECIES_NAME_LENGTH)
        why += "\rA species name holds at most " + std::to_string(SPECIES_NAME_LENGTH) + " characters";
    WARN(why);
    return false;
}

// The equation the editor's fields make, once its species is one a run
// reads and the line fits a case line; nullopt (after the warning) when not.
std::optional<std::string> equation_of_fields(const Dialog& ed, const std::string& species,
                                              const std::string& expression) {
    if (!species_accepted(species)) return std::nullopt;
    const std::string comment = field_text(ed, COMMENT_FIELD);
    std::string line = exchange_line(species, expression, comment);
    if (!line_fits(line, {{"Species", species}, {"Expression", expression}, {"Comment", comment}}))
        return std::nullopt;
    return line;
}

void add(Dialog& page) {
    Dialog& ed = DLG(EDITOR);
    // The fields are cleared once, before the loop, so a refused line brings the editor back with
    // what was typed. Cancel leaves the case unchanged, and a blank species or expression ends
    // with a warning instead of another try.
    for (int id : {EXPRESSION_FIELD, COMMENT_FIELD, SPECIES_FIELD}) ed.set_text(id, "");
    ed.set_title("Add a new Exchange Equation");
    std::optional<std::string> line;
    do {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string expression = field_text(ed, EXPRESSION_FIELD);
        const std::string species = field_text(ed, SPECIES_FIELD);
        if (is_blank(expression) || is_blank(species)) return WARN("Nothing is added");
        line = equation_of_fields(ed, species, expression);
    } while (!line);
    // A line is appended and the case marked changed only after it is accepted. The new line
    // becomes the formula, and Save formula is enabled.
    append_line(exchange_lines(), *line);
    case_changed();
    enable_by_selection(page, PAGE_LIST);
    formula() = cut(*line, FORMULA_WIDTH);
    page.set_flag(ID_SAVE_FORMULA, true, Index::Enabled);
}

void edit(Dialog& page) {
    if (entry_count(page, PAGE_LIST) == 0) return;
    const std::vector<int> picked = page.selected_entries(PAGE_LIST);
    // The first selected entry counts. With none selected, j is 0 and Edit stops at the next
    // check.
    const int j = picked.empty() ? 0 : picked.front();
    EXCH_PAGE.EXCH_EDIT_LINE = j;
    LineBlock block = exchange_lines();
    if (j == 0 || j > block.count) return;
    std::string line = block.lines(j), comment;
    // The comment starts at the first "!", so the species and expression are looked for only in
    // the text before it.
    if (const size_t bang = line.find('!'); bang != std::string::npos) {
        comment = line.substr(bang + 1);
        line.erase(bang);
    }
    // For "d(OH)/dt=-k1*OH", a is 1 and b is 4, so the species is the 2 characters "OH" and the
    // expression starts at b+5 = 9. A missing marker or an empty species (b = a+1) counts as an
    // illegal line.
    const size_t a = line.find('('), b = line.find(")/dt=");
    if (a == std::string::npos || b == std::string::npos || b <= a + 1) {
        offer_to_remove_illegal_line(block, j);
        return enable_by_selection(page, PAGE_LIST);
    }
    Dialog& ed = DLG(EDITOR);
    ed.set_text(SPECIES_FIELD, line.substr(a + 1, b - a - 1));
    ed.set_text(EXPRESSION_FIELD, line.substr(b + 5));
    ed.set_text(COMMENT_FIELD, comment);
    ed.set_title("Exchange Equation Editor");
    std::optional<std::string> edited;
    do {
        if (!editor_accepted(ed.run_modal(WINDOW_STATE.MAIN_WINDOW))) return;
        const std::string expression = field_text(ed, EXPRESSION_FIELD);
        const std::string species = field_text(ed, SPECIES_FIELD);
        // A line without species or expression would be removed by its next Edit.
        if (is_blank(expression) || is_blank(species))
            return WARN("Nothing is changed: an exchange equation needs a species and an expression");
        edited = equation_of_fields(ed, species, expression);
    } while (!edited);
    block.lines(j) = *edited;
    case_changed();
    enable_by_selection(page, PAGE_LIST);
    formula() = cut(block.lines(j), FORMULA_WIDTH);
    // The timer runs HOOKS.TIMERPROCF, which install_editors extends with exchange_timer. That
    // step redraws the pane and selects entry EXCH_EDIT_LINE again.
    start_timer(TIMER_IDS.F, EDIT_REDRAW_MS, [] { HOOKS.TIMERPROCF(); });
    page.set_flag(ID_SAVE_FORMULA, true, Index::Enabled);
}

void remove(Dialog& page) {
    if (entry_count(page, PAGE_LIST) == 0 || count() <= 0) return;
    if (!ASK_NY("Do you really want to remove the selected Exchange Equation(s)")) return;
    std::vector<int> picked = page.selected_entries(PAGE_LIST);
    // Entries beyond the count have no case line behind them, so they are dropped before removal.
    std::erase_if(picked, [](int k) { return k > count(); });
    if (!picked.empty()) {
        remove_lines(exchange_lines(), picked);
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(ID_REMOVE, false, Index::Enabled);
    }
    // Edit is disabled and the formula cleared even when none of the selected entries was a case
    // line.
    page.set_flag(ID_EDIT, false, Index::Enabled);
    formula().clear();
    page.set_flag(ID_SAVE_FORMULA, false, Index::Enabled);
    HOOKS.SHOW_PARAMETERS();
}

void sort() {
    if (count() <= 0) return;
    const WaitCursor wait;
    FArray<std::string>& lines = exchange_lines().lines;
    // Both callbacks take the array's 1-based line numbers: the order test is padded_greater on
    // the two lines, and the swap exchanges them in place.
    exchange_sort(
        count(), [&lines](int i, int j) { return padded_greater(lines(i), lines(j)); },
        [&lines](int i, int j) { std::swap(lines(i), lines(j)); });
    case_changed();
}

void selection_changed(Dialog& page) {
    page.set_int(FORMULA_SCROLL, 0, Index::Position);
    // The placeholder of an empty block is no equation.
    if (entry_count(page, PAGE_LIST) == 1 && page.get_text(PAGE_LIST, 1).value_or("").starts_with("-"))
        return draw_formula(page, "");
    const std::vector<int> picked = page.selected_entries(PAGE_LIST);
    // Edit needs exactly one selected entry; Remove needs at least one.
    enable_edit_remove(page, picked.size() == 1, !picked.empty());
    // The formula shows the first selected line, and an entry beyond the count shows nothing new.
    if (picked.empty() || picked.front() > count()) return;
    formula() = cut(exchange_lines().lines(picked.front()), FORMULA_WIDTH);
    draw_formula(page, formula());
    page.set_flag(ID_SAVE_FORMULA, true, Index::Enabled);
}

void add_from_library(Dialog& page) {
    const LibrarianForm& form = exchange_librarian();
    if (!add_from_file(page, form, exchange_lines())) return;
    // An unmarked entry stands under the marked ones' text.
    std::vector<std::string> entries = librarian_entries(form.dialog_id);
    for (std::string& e : entries)
        if (!marked(e)) e = cut(UNMARKED + e);
    Dialog& lib = DLG(form.dialog_id);
    fill_librarian(lib, form, std::move(entries));
    // Initialise sets the librarian's buttons for the entries just loaded.
    EXCHANGE_LIBRARIAN(lib, 0, Event::Initialise);
}

void set_librarian_buttons(Dialog& lib, const std::vector<std::string>& entries, int add_id, int replace_id) {
    bool any_unmarked = false, any_marked = false;
    // The Add buttons need an unmarked entry and the Replace buttons a marked one, because take
    // replaces with marked entries only.
    for (const std::string& e : entries) (marked(e) ? any_marked : any_unmarked) = true;
    lib.set_flag(add_id, any_unmarked, Index::Enabled);
    lib.set_flag(replace_id, any_marked, Index::Enabled);
}

// Replace frees the slots of the case's equations for the species of the
// marked entries and puts the marked lines into them, in list order; an
// unmarked entry has no slot and is not taken, so every marked entry finds
// the slot freed for it.
void take(Dialog& lib, int id) {
    const LibrarianForm& form = exchange_librarian();
    // Add all and Replace all work on every entry; Add and Replace work on the selected ones.
    const bool all = id == ADD_ALL || id == REPLACE_ALL;
    const bool replace = id == REPLACE || id == REPLACE_ALL;
    const std::vector<std::string> items = librarian_items(lib, form, all);
    LineBlock block = exchange_lines();
    // First pass: each nonblank case line whose head matches a marked entry's head is blanked,
    // which leaves a free slot. Entries without "=" are not equations and are passed over.
    if (replace) {
        for (const std::string& e : items) {
            if (!marked(e) || e.find('=') == std::string::npos) continue;
            const std::string head = library_head(library_line(e));
            for (int i = 1; i <= block.count; ++i)
                if (!is_blank(block.lines(i)) && line_key(block.lines(i), HEAD_FROM) == head) block.lines(i).clear();
        }
    }
    // Second pass: Add appends each item that has "=", marked or not, while Replace puts each
    // marked item into the first blank slot. The formula ends up showing the last item handled.
    for (const std::string& e : items) {
        if (e.find('=') == std::string::npos) continue;
        const std::string line = cut(library_line(e));
        formula() = cut(line, FORMULA_WIDTH);
        if (!replace) {
            append_line(block, line);
            CASE_FLAGS.CASE_MODIFIED = true;
            continue;
        }
        if (!marked(e)) continue;
        for (int i = 1; i <= block.count; ++i) {
            if (!is_blank(block.lines(i))) continue;
            block.lines(i) = line;
            CASE_FLAGS.CASE_MODIFIED = true;
            break;
        }
    }
    // Slots left free take the last line; a free last line is dropped.
    for (int i = 1; i <= block.count; ++i) {
        while (i <= block.count && is_blank(block.lines(i))) {
            if (i < block.count) block.lines(i) = block.lines(block.count);
            --block.count;
        }
    }
    // With no line left the array is released; otherwise it is shrunk to the count, keeping its
    // lines.
    if (block.count == 0) block.lines.release();
    else block.lines.resize_keep(block.count);
    hide_librarian(lib, form);
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

LineBlock exchange_lines() { return {UI_CASE_ARRAYS.EXCH_LINES, CASE_PARAMETERS.N_EXCHANGE_EQUATIONS}; }

const LibrarianForm& exchange_librarian() {
    // Built once: the librarian's dialog and list ids, the file dialog's title and its
    // description|pattern filter, and the scan settings, including the mark that marked() and
    // library_line look for at the front of an entry.
    static const LibrarianForm form{
        166, 1286, LIB_LIST, LIB_EXCHANGE,
        "Exchange Equations library - select file to add from",
        "Standard file or case file (*.sta;*.vkc;*.dat)|*.sta;*.vkc;*.dat|all files|*.*||",
        {"D(", HEAD_FROM, std::string(KEY_MARK) + " ", false}, "", false};
    return form;
}

std::string exchange_line(std::string_view species, std::string_view expression, std::string_view comment) {
    // With species "OH ", expression "-k1*OH" and comment " fast", the result is "d(OH)/dt=-k1*OH
    // !   fast". Without a comment the expression is kept exactly as given.
    std::string line = "d(" + rtrim(species) + ")/dt=" + std::string(expression);
    if (!is_blank(comment)) line = rtrim(line) + "   !   " + left_adjusted(comment);
    return line;
}

void EXCHANGE_EDITOR(Dialog& DLG, int ID, Event KIND) {
    // While the librarian holds the page's events, every page event is ignored.
    if (page_events_held(LIB_EXCHANGE)) return;
    static const PageActions actions{selection_changed, add, edit, remove, [](Dialog&) { sort(); },
                                     add_from_library};
    dispatch_page(DLG, PAGE_LIST, ID, KIND, actions);
}

void EXCHANGE_LIBRARIAN(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    const LibrarianForm& form = exchange_librarian();
    const std::vector<std::string>& entries = librarian_entries(form.dialog_id);
    // Nothing is selected after a load, so Add and Replace start disabled, and only Add all and
    // Replace all follow the entries.
    if (KIND == Event::Initialise) {
        DLG.set_flag(ID_ADD, false, Index::Enabled);
        DLG.set_flag(REPLACE, false, Index::Enabled);
        return set_librarian_buttons(DLG, entries, ADD_ALL, REPLACE_ALL);
    }
    if (ID == LIB_LIST) {
        // Other list events are ignored. A selection change enables Add and Replace according to
        // the selected items.
        if (KIND == Event::SelectionChange) set_librarian_buttons(DLG, librarian_items(DLG, form, false), ID_ADD, REPLACE);
        return;
    }
    switch (ID) {
        case ID_CANCEL: return hide_librarian(DLG, form);
        case ID_ADD:
        case ADD_ALL:
        case REPLACE:
        case REPLACE_ALL: return take(DLG, ID);
        default: WARN("Not yet programmed");
    }
}

void TIMERPROCE() {
    if (tab_is_shown(TAB_EXCHANGE)) draw_formula(DLG(PAGE), formula());
}

void exchange_timer() {
    if (!tab_is_shown(TAB_EXCHANGE)) return;
    Dialog& page = DLG(PAGE);
    draw_formula(page, formula());
    // EXCH_EDIT_LINE is 0 unless an Edit set it, and resetting it makes the selection happen only
    // once.
    if (EXCH_PAGE.EXCH_EDIT_LINE <= 0) return;
    reselect_entry(page, PAGE_LIST, EXCH_PAGE.EXCH_EDIT_LINE);
    EXCH_PAGE.EXCH_EDIT_LINE = 0;
}

}  // namespace velkaspor
