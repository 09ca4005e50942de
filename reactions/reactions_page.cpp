/*
 * Runs the Reaction System page: REACTIONS_EDITOR sends each control event to a command that
 * changes SLOT_LISTS.RE_LIST, and most commands end by refreshing the page. A refresh sets the
 * buttons from the list's selection, scrolls the formula pane and starts the formula timer.
 * TIMERPROCF, run by that timer, then draws the reactions and selects the row a command left
 * behind. The commands and the timer share two values through P: MARKED_REACTION, the row the
 * formula pane follows, and ROW_TO_SELECT, the row the timer selects once.
 */
#include "reactions/reactions_page.h"

#include <algorithm>
#include <string>

#include <QListWidget>
#include <QScrollBar>

#include "casedata/case_parameters.h"
#include "casedata/edit_format.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "engine/ui_services.h"
#include "platform/timers.h"
#include "reactions/reaction_list.h"
#include "reactions/reaction_page_state.h"
#include "reactions/reactions_editor_dialog.h"
#include "reactions/text_editors.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {

ReactionPageState REACTION_PAGE_STATE;
ReactionPageSeams REACTION_PAGE_SEAMS;

namespace {

constexpr int FORMULA_TEXT_WIDTH = 1000;
constexpr int TAB_CONTROL = 1011;

ReactionPageState& P = REACTION_PAGE_STATE;

std::string& reactions_formula() { return PAGE_FLAGS.CURRENT_FORMULA[PANE_REACTIONS]; }

void invalidate_main_window() {
    if (QWidget* w = WINDOW_STATE.MAIN_WINDOW) w->update();
}

void mark_reactions_edited() {
    CASE_FLAGS.CASE_MODIFIED = true;
    CASE_FLAGS.REACTIONS_EDITED = true;
}

void disable(Dialog& page, std::initializer_list<int> ids) {
    for (int id : ids) page.set_flag(id, false, Index::Enabled);
}

// The tab control's own value is used when the main dialog is set up. Otherwise, or when it gives
// no value, the remembered SELECTED_TAB is used.
int selected_tab() {
    Dialog& main = DLG(101);
    if (!main.is_set_up()) return WINDOW_STATE.SELECTED_TAB;
    return main.get_int(TAB_CONTROL).value_or(WINDOW_STATE.SELECTED_TAB);
}

bool reaction_page_shown() {
    const int tab = WINDOW_STATE.TAB_POSITIONS[TAB_REACTIONS];
    // A tab position of 0 or less never counts as shown, even when SELECTED_TAB is also 0.
    return tab > 0 && WINDOW_STATE.SELECTED_TAB == tab;
}

// The first selected row of the list and its entry; 0 when none.
int first_selected(Dialog& page, std::string& entry) {
    if (page.get_int(REACTION_LIST, Index::Count).value_or(0) == 0) return 0;
    // Index 1 of the list gives the first selected row, 1-based. When it is not positive, ENTRY is
    // left as the caller passed it.
    const int s = page.get_int(REACTION_LIST, 1).value_or(0);
    if (s > 0) entry = page.get_text(REACTION_LIST, s).value_or("");
    return s;
}

// Step 1 of the page refresh: the marked reaction and its formula text.
int take_selection(Dialog& page) {
    // An empty list clears the formula. A list with rows but no selection keeps the last
    // MARKED_REACTION and formula.
    if (page.get_int(REACTION_LIST, Index::Count).value_or(0) == 0) {
        reactions_formula().clear();
        return 0;
    }
    std::string entry;
    const int s = first_selected(page, entry);
    if (s > 0) {
        P.MARKED_REACTION = s;
        reactions_formula() = cut(entry, FORMULA_TEXT_WIDTH);
    }
    return s;
}

void scroll_list_to(Dialog& page, int row) {
    auto* list = qobject_cast<QListWidget*>(page.control(REACTION_LIST));
    // Rows are 1-based and items 0-based, so row 3 is item 2; a row outside the list leaves the
    // scroll as it is.
    if (list == nullptr || row < 1 || row > list->count()) return;
    list->scrollToItem(list->item(row - 1), QAbstractItemView::PositionAtTop);
}

void edit_command(Dialog& page) {
    std::string entry;
    const int s = first_selected(page, entry);
    if (s <= 0) return;
    P.MARKED_REACTION = s;
    // An entry starting with '!' is a disabled reaction, so Edit or a double click offers to
    // restore it instead of opening the editor.
    if (!entry.empty() && entry[0] == '!') {
        if (!ASK_YN("Do you want to restore this reaction?")) return;
        const int n = entry_number(entry);
        if (n == 0) return;
        // The row is taken before the list changes, so the timer can select it again afterwards.
        P.ROW_TO_SELECT = reaction_row(n);
        restore_reaction(n);
        disable(page, {BUTTON_EDIT, BUTTON_INSERT});
        mark_reactions_edited();
        HOOKS.SHOW_PARAMETERS();
        return;
    }
    const int n = entry_number(entry);
    if (n == 0) return;
    P.ROW_TO_SELECT = reaction_row(n);
    edit_reaction_in_editor(page, n, entry);
    HOOKS.SHOW_PARAMETERS();
    if (P.MARKED_REACTION > 0) scroll_list_to(page, P.MARKED_REACTION);
    reaction_page_refresh(page);
}

void add_command(Dialog& page) {
    build_reaction_free_numbers();
    // The new reaction takes the first free number from the list built just before.
    add_reaction_in_editor(page, SLOT_LISTS.FREE_NUMBERS(1), false);
}

void insert_command(Dialog& page) {
    build_reaction_free_numbers();
    std::string entry;
    const int n = first_selected(page, entry) > 0 ? entry_number(entry) : 0;
    // With no selection or no number in the entry, the free numbers built above are released and
    // nothing changes.
    if (n == 0) {
        release_reaction_free_numbers();
        return;
    }
    // A new reaction that is not stored leaves the list as it was, not with
    // the reactions after it moved and renumbered behind the page's back.
    const FArray<std::string> lines = SLOT_LISTS.RE_LIST;
    const int capacity = SLOT_LISTS.RE_LIST_CAPACITY;
    int moved_to = 0;
    const int number = open_slot_before(n, &moved_to);
    if (add_reaction_in_editor(page, number, true)) {
        // The reactions that moved up keep their rate tables.
        follow_moved_reactions(n, moved_to);
        return;
    }
    SLOT_LISTS.RE_LIST = lines;
    SLOT_LISTS.RE_LIST_CAPACITY = capacity;
}

void remove_command(Dialog& page) {
    if (page.get_int(REACTION_LIST, Index::Count).value_or(0) == 0) return;
    char answer = '?';
    bool removed = false;
    const int entries = page.get_int(REACTION_LIST, Index::Count).value_or(0);
    for (int i = 1; i <= entries; ++i) {
        // Index i gives the i-th selected row; a 0 ends the selection.
        const int row = page.get_int(REACTION_LIST, i).value_or(0);
        if (row <= 0) break;
        P.MARKED_REACTION = row;
        const std::string entry = page.get_text(REACTION_LIST, row).value_or("");
        // 'A' answers every later row without asking: with three rows selected, an 'A' at the
        // first removes all three. 'C' stops at once, and any answer other than 'Y' or 'A' skips
        // only this row.
        if (answer != 'A') answer = ASK_NYAC("Do you really want to remove the reaction: " + entry);
        if (answer == 'C') {
            invalidate_main_window();
            break;
        }
        if (answer != 'Y' && answer != 'A') continue;
        if (const int n = entry_number(entry); n > 0) {
            // The slot's line is emptied, not erased, so the reactions after it keep their
            // numbers.
            SLOT_LISTS.RE_LIST(n).clear();
            P.ROW_TO_SELECT = reaction_row(n);
            removed = true;
        }
        invalidate_main_window();
    }
    if (removed) {
        mark_reactions_edited();
        disable(page, {BUTTON_REMOVE, BUTTON_SAVE_FORMULA});
    }
    disable(page, {BUTTON_EDIT});
    HOOKS.SHOW_PARAMETERS();
    reaction_page_refresh(page);
}

// The data group of a page is its tab position; the button can only be
// pressed on the page shown, so the page itself names it.
int group_of_page(const Dialog& page) {
    // Tab 0 is skipped. A page that is not in PAGE_DIALOG_IDS falls back to the tab shown.
    for (size_t tab = 1; tab < PAGE_DIALOG_IDS.size(); ++tab)
        if (PAGE_DIALOG_IDS[tab] == page.id()) return static_cast<int>(tab);
    return selected_tab();
}

void comment_command(Dialog& page) {
    if (edit_block_comments(group_of_page(page))) CASE_FLAGS.CASE_MODIFIED = true;
    // Only the reaction page has a list to refresh; the other data pages are left as they are.
    if (page.id() == REACTION_PAGE) reaction_page_refresh(page);
}

void balance_command(Dialog& page) {
    if (REACTION_PAGE_SEAMS.BALANCE_ANALYSIS) REACTION_PAGE_SEAMS.BALANCE_ANALYSIS();
    reaction_formula_refresh(page);
}

void library_command() {
    if (REACTION_PAGE_SEAMS.LOAD_REACTION_LIBRARY) REACTION_PAGE_SEAMS.LOAD_REACTION_LIBRARY();
}

}  // namespace

namespace {
// The page's buttons as the list's selection asks.
void reaction_buttons(Dialog& page) {
    const bool selected = take_selection(page) > 0;
    for (int id : {BUTTON_EDIT, BUTTON_REMOVE, BUTTON_INSERT}) page.set_flag(id, selected, Index::Enabled);
    // A formula starting with '!' belongs to a disabled reaction, so it cannot be saved even when
    // it is selected.
    const bool disabled_reaction = !reactions_formula().empty() && reactions_formula()[0] == '!';
    page.set_flag(BUTTON_SAVE_FORMULA, selected && !disabled_reaction, Index::Enabled);
}
}  // namespace

void REACTIONS_EDITOR(Dialog& DLG, int ID, Event KIND) {
    // Nothing is done while a run is active or the reactions librarian is open.
    if (RUN_ACTIVE || BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REACTIONS]) return;
    P.MARKED_REACTION = 0;
    const bool on_page = DLG.id() == REACTION_PAGE;
    // The selection buttons start disabled, and the commands that refresh the page enable them
    // again from the selection.
    if (on_page) disable(DLG, {BUTTON_EDIT, BUTTON_REMOVE, BUTTON_SAVE_FORMULA, BUTTON_INSERT});
    // Comment is handled before the page check because its button serves every data page.
    if (ID == BUTTON_COMMENT && KIND == Event::Click) return comment_command(DLG);
    if (!on_page) return;
    if (KIND == Event::SelectionChange) return reaction_page_refresh(DLG);
    if (KIND == Event::DoubleClick) return edit_command(DLG);
    if (KIND != Event::Click) return;
    switch (ID) {
        case BUTTON_EDIT: return edit_command(DLG);
        case BUTTON_ADD: return add_command(DLG);
        case BUTTON_INSERT: return insert_command(DLG);
        case BUTTON_REMOVE: return remove_command(DLG);
        case BUTTON_ADD_FROM_FILE: return library_command();
        case BUTTON_BALANCE: return balance_command(DLG);
        default: return;
    }
}

void reaction_page_refresh(Dialog& page) {
    reaction_buttons(page);
    reaction_formula_refresh(page);
}

int formula_scroll_position(Dialog& page) {
    auto* list = qobject_cast<QListWidget*>(page.control(REACTION_LIST));
    const int h = list != nullptr ? list->viewport()->height() : 0;
    const int size = edit::read_int(SETTINGS.PRINT_FONTS.formula.size).value_or(0);
    // A size of 0 from a spoiled settings file must not divide by zero.
    const int shown = size > 0 ? h / (4 * size) : 0;
    // With a 400-pixel viewport and font size 10, shown = 400 / 40 = 10. Marked row 25 then gives
    // 15. Marked row 3 gives max(1, -7) = 1, the top of the pane.
    return std::max(1, P.MARKED_REACTION - shown);
}

void reaction_formula_refresh(Dialog& page) {
    take_selection(page);
    page.set_int(FORMULA_SCROLL, formula_scroll_position(page));
    // The pane is drawn 100 ms later by TIMERPROCF, not during this event.
    start_timer(TIMER_IDS.F, 100, TIMERPROCF);
    invalidate_main_window();
}

void TIMERPROCF() {
    // When the page is hidden, ROW_TO_SELECT stays pending for a later tick.
    if (!reaction_page_shown()) return;
    Dialog& page = DLG(REACTION_PAGE);
    if (REACTION_PAGE_SEAMS.DRAWREACTIONS)
        REACTION_PAGE_SEAMS.DRAWREACTIONS(page, FORMULA_PANE, CASE_PARAMETERS.N_REACTIONS);
    const int row = P.ROW_TO_SELECT;
    if (row <= 0) return;
    // The row below first, so that both scroll into view.
    page.set_flag(REACTION_LIST, true, row + 1);
    page.set_flag(REACTION_LIST, false, row + 1);
    page.set_flag(REACTION_LIST, true, row);
    // Cleared so that the row is selected only once.
    P.ROW_TO_SELECT = 0;
    // The selection was made without an event, so the buttons are set from it here.
    reaction_buttons(page);  // what shows selected is selected
}

}  // namespace velkaspor
