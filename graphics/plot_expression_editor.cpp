/*
 * Runs the plot-expression list of the Graphics Setup page and its editor dialog: selecting,
 * adding at a free number, inserting before a selected entry, editing and removing. Each
 * expression is one line in SLOT_LISTS.PE_LIST, numbered 1 to PE_LIST_CAPACITY, and
 * slot_entry_number recovers that number from a list entry's text. Add and Insert share
 * run_addition, which reopens the modal editor until the user cancels or gives an unused number. A
 * stored line marks the case modified, becomes the graphics formula and refreshes the page through
 * SHOW_PARAMETERS. PLOTEXPRESSION_SPIN steps through the free numbers collected in
 * FREE_PE_NUMBERS.
 */
#include "graphics/plot_expression_editor.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "graphics/setup_page.h"
#include "plotdata/setup_slots.h"
#include "shell/hooks.h"
#include "shell/line_room.h"
#include "shell/messages.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int EDITOR = 119;
constexpr int LIST = 1063, EDIT = 1039, ADD = 1042, INSERT = 1072, REMOVE = 1070, SAVE_FORMULA = 1074;
constexpr int NUMBER = 1106, SPIN = 1216, FIRST_FREE = 3, EXPRESSION = 1063, COMMENT = 1079;
constexpr int OK = 1;
// Only the first six characters of the number field are read.
constexpr int NUMBER_WIDTH = 6;
// The removal question shows an entry cut to 280 characters.
constexpr int ENTRY_WIDTH = 280;

// Declared ahead so that edit_selected can refresh the buttons after an edit.
void selection_changed(Dialog& page);

int capacity() { return SLOT_LISTS.PE_LIST_CAPACITY; }

// The number typed in the editor; nullopt when it is no usable slot number.
std::optional<int> typed_number(const Dialog& editor) {
    const std::string text = editor.get_text(NUMBER).value_or("");
    const std::optional<int> n = edit::read_int(std::string_view(text).substr(0, std::min<size_t>(text.size(), NUMBER_WIDTH)));
    // Zero, negative and too-large numbers count as unusable; with a capacity of 50, "51" gives
    // nullopt.
    if (!n || *n <= 0 || *n > capacity()) return std::nullopt;
    return n;
}

std::string field(const Dialog& editor, int id) { return editor.get_text(id).value_or(""); }

void enable_number(Dialog& editor, bool on) {
    // The number field, its spin and the first-free button go on and off together; Insert and Edit
    // turn them off because the number is fixed.
    for (int id : {NUMBER, SPIN, FIRST_FREE}) editor.set_flag(id, on, Index::Enabled);
}

// The expression's line from the editor's fields, when it fits a case line.
std::optional<std::string> fields_line(const Dialog& editor, int n) {
    const std::string expression = field(editor, EXPRESSION), comment = field(editor, COMMENT);
    std::string line = plot_expression_line(n, expression, comment);
    // When the line does not fit, the callers run the editor again with the fields still as typed.
    if (!line_fits(line, {{"Expression", expression}, {"Comment", comment}})) return std::nullopt;
    return line;
}

// Stores LINE in its slot after an addition or an edit.
void store(int n, const std::string& line) {
    SLOT_LISTS.PE_LIST(n) = line;
    CASE_FLAGS.CASE_MODIFIED = true;
    set_graphics_formula(line);
}

// The OK loop of "Add" and "Insert": the dialog runs until it is cancelled
// or gives a free number. BEFORE_STORE runs once the line is to be stored.
// True when an expression was added.
bool run_addition(Dialog& page, const std::function<void()>& before_store = {}) {
    Dialog& editor = DLG(EDITOR);
    for (;;) {
        // Cancel ends the loop with nothing stored, and Insert then restores its copy of the list.
        if (editor.run_modal(page.window()) != OK) return false;
        const std::optional<int> n = typed_number(editor);
        if (!n) {
            WARN("Enter a proper expressions number");
            continue;
        }
        if (!is_blank(SLOT_LISTS.PE_LIST(*n))) {
            WARN("You must choose an unused plotexpression-number");
            // The "*" written to the number field fails typed_number, so the next OK asks for a
            // number unless the user types one.
            editor.set_text(NUMBER, "*");
            continue;
        }
        // A blank expression ends the loop as no addition, so Insert restores the list.
        if (is_blank(field(editor, EXPRESSION))) {
            TELL("Nothing added");
            return false;
        }
        const std::optional<std::string> line = fields_line(editor, *n);
        if (!line) continue;
        // BEFORE_STORE runs only here, so Insert renumbers the commands only when a line is really
        // stored.
        if (before_store) before_store();
        store(*n, *line);
        count_plot_expressions();
        // The free numbers have changed; prepare_new calls free_pe_numbers again on the next Add
        // or Insert.
        GRAPHICS_SLOTS.FREE_PE_NUMBERS.release();
        HOOKS.SHOW_PARAMETERS();
        return true;
    }
}

// First step of "Add" and "Insert": free numbers and blank fields.
int prepare_new(Dialog& editor) {
    const int first = free_pe_numbers();
    editor.set_text(EXPRESSION, "");
    editor.set_text(COMMENT, "");
    return first;
}

void add(Dialog& page) {
    Dialog& editor = DLG(EDITOR);
    const int first = prepare_new(editor);
    editor.set_text(NUMBER, std::to_string(first));
    enable_number(editor, true);
    // The spin runs from 1 to the capacity and starts at 1; PLOTEXPRESSION_SPIN maps its position
    // into FREE_PE_NUMBERS.
    editor.set_int(SPIN, 1, Index::RangeMin);
    editor.set_int(SPIN, capacity(), Index::RangeMax);
    editor.set_int(SPIN, 1, Index::Position);
    run_addition(page);
}

// The slot number of the first selected entry, when it names a slot.
std::optional<int> first_selected(const Dialog& page) {
    const std::vector<int> rows = page.selected_entries(LIST);
    if (rows.empty()) return std::nullopt;
    // Only the first selected row counts, and a row whose text gives no slot number in range
    // yields nullopt.
    const std::optional<int> n = slot_entry_number(page.get_text(LIST, rows.front()).value_or(""));
    if (!n || *n <= 0 || *n > capacity()) return std::nullopt;
    return n;
}

void insert(Dialog& page) {
    const std::optional<int> n = first_selected(page);
    if (!n) return;
    Dialog& editor = DLG(EDITOR);
    prepare_new(editor);
    // The list as it was, for an Insert that adds nothing.
    std::vector<std::string> before;
    for (int i = 1; i <= capacity(); ++i) before.push_back(SLOT_LISTS.PE_LIST(i));
    int last_moved = 0;
    // make_room_before moves expressions to free the number the new one takes and reports the last
    // slot it moved.
    const int number = make_room_before(*n, last_moved);
    editor.set_text(NUMBER, std::to_string(number));
    enable_number(editor, false);
    // The commands follow the expressions to their new numbers.
    if (run_addition(page, [&] { renumber_expression_references(number, last_moved); })) return;
    // Any addition that stores nothing, whether cancelled or blank, puts every slot back as
    // copied.
    for (int i = 1; i <= capacity(); ++i)
        SLOT_LISTS.PE_LIST(i) = i <= static_cast<int>(before.size()) ? before[static_cast<size_t>(i - 1)] : "";
}

void edit_selected(Dialog& page) {
    const std::optional<int> n = first_selected(page);
    if (!n) return;
    Dialog& editor = DLG(EDITOR);
    // The slot's own line, not the list entry, so that no part of a long
    // line is lost by editing it.
    std::string expression, comment;
    split_plot_expression(SLOT_LISTS.PE_LIST(*n), expression, comment);
    editor.set_text(NUMBER, std::to_string(*n));
    enable_number(editor, false);
    editor.set_text(EXPRESSION, expression);
    editor.set_text(COMMENT, comment);
    std::optional<std::string> line;
    // The loop repeats until the line fits or the user cancels; a cancel leaves the slot
    // unchanged.
    while (!line) {
        if (editor.run_modal(page.window()) != OK) return;
        line = fields_line(editor, *n);
    }
    store(*n, *line);
    HOOKS.SHOW_PARAMETERS();
    // The refilled list keeps the edited entry selected, with its buttons.
    selection_changed(page);
}

void remove_selected(Dialog& page) {
    if (page.get_int(LIST, Index::Count).value_or(0) == 0) return;
    bool removed = false, to_all = false;
    // Each row naming a slot is asked about until All is answered. Cancel stops the loop and No
    // skips the row. With three rows answered Y, then A, the third row is removed without a
    // question.
    for (int row : page.selected_entries(LIST)) {
        const std::string entry = page.get_text(LIST, row).value_or("");
        const std::optional<int> n = slot_entry_number(entry);
        if (!n || *n <= 0 || *n > capacity()) continue;
        if (!to_all) {
            const char answer = ASK_NYAC("Do you really want to remove the plot expression: " + cut(entry, ENTRY_WIDTH));
            if (answer == 'C') break;
            if (answer == 'N') continue;
            to_all = answer == 'A';
        }
        SLOT_LISTS.PE_LIST(*n).clear();
        removed = true;
    }
    // Remove and Save are turned off only when something was removed, while Edit is turned off and
    // the formula cleared in every case.
    if (removed) {
        count_plot_expressions();
        CASE_FLAGS.CASE_MODIFIED = true;
        page.set_flag(REMOVE, false, Index::Enabled);
        page.set_flag(SAVE_FORMULA, false, Index::Enabled);
    }
    page.set_flag(EDIT, false, Index::Enabled);
    set_graphics_formula("");
    HOOKS.SHOW_PARAMETERS();
    start_formula_timer(10);
}

void selection_changed(Dialog& page) {
    const int count = static_cast<int>(page.selected_entries(LIST).size());
    const std::optional<int> n = first_selected(page);
    // A selection whose first row names no slot leaves the buttons and the formula as they were.
    if (count > 0 && !n) return;
    // Edit and Insert need exactly one selected row; Remove and Save need at least one.
    page.set_flag(EDIT, count == 1, Index::Enabled);
    page.set_flag(INSERT, count == 1, Index::Enabled);
    page.set_flag(REMOVE, count >= 1, Index::Enabled);
    page.set_flag(SAVE_FORMULA, count >= 1, Index::Enabled);
    // With nothing selected, the formula is cleared.
    set_graphics_formula(n ? SLOT_LISTS.PE_LIST(*n) : std::string());
    draw_graphics_formula();
}

}  // namespace

void PLOTEXPRESSION_EDITOR(Dialog& DLG, int ID, Event KIND) {
    if (RUN_ACTIVE) return;
    if (ID == LIST && KIND == Event::SelectionChange) return selection_changed(DLG);
    if (ID == LIST && KIND == Event::DoubleClick) return edit_selected(DLG);
    if (KIND != Event::Click) return;
    switch (ID) {
        case EDIT: return edit_selected(DLG);
        case ADD: return add(DLG);
        case INSERT: return insert(DLG);
        case REMOVE: return remove_selected(DLG);
        default: return;
    }
}

void PLOTEXPRESSION_SPIN(Dialog& DLG, int ID, Event) {
    // The first-free button returns the spin to position 1 before the number is looked up.
    if (ID == FIRST_FREE) DLG.set_int(SPIN, 1, Index::Position);
    const int position = DLG.get_int(SPIN, Index::Position).value_or(0);
    const FArray<int>& free = GRAPHICS_SLOTS.FREE_PE_NUMBERS;
    // A position outside FREE_PE_NUMBERS shows 0, which typed_number rejects on OK.
    const int number = free.in_range(position) ? free(position) : 0;
    DLG.set_text(NUMBER, std::to_string(number));
    // The first-free button is enabled only when the spin is not already at 1.
    DLG.set_flag(FIRST_FREE, position > 1, Index::Enabled);
}

}  // namespace velkaspor
