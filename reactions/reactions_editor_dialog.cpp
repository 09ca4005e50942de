/*
 * Runs the Reactions Editor as a modal dialog to add, insert, edit or disable lines of
 * SLOT_LISTS.RE_LIST, and answers its callbacks. Each run reads the fields and passes them to
 * check_new_reaction or check_edited_reaction. On success the line is stored and the case flags
 * are set; on a rejection the warning is applied and the dialog runs again. EDITOR_FOCUS_FIELD,
 * set before a run or by a rejection, is read by REACTION_SETUP when the dialog initialises.
 * ROW_TO_SELECT and MARKED_REACTION tell the page which row to show.
 */
#include "reactions/reactions_editor_dialog.h"

#include "casedata/case_parameters.h"
#include "casedata/fixed_text.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "reactions/reaction_fields.h"
#include "reactions/reaction_list.h"
#include "reactions/reaction_page_state.h"
#include "reactions/reactions_page.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/number_fields.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

// A disabled line is the line with a "!" in front, within a case line.
constexpr int DISABLED_LINE_WIDTH = LINE_LENGTH - 1;

Dialog& editor() { return DLG(REACTIONS_EDITOR_DIALOG); }

// A field or check box that gives no value reads as empty text or unchecked.
ReactionFields read_fields(const Dialog& d) {
    auto text = [&d](int id) { return d.get_text(id).value_or(""); };
    ReactionFields f;
    f.number = text(FIELD_NUMBER);
    f.reaction = text(FIELD_REACTION);
    f.a = text(FIELD_A);
    f.ea = text(FIELD_EA);
    f.b = text(FIELD_B);
    f.q = text(FIELD_Q);
    f.comment = text(FIELD_COMMENT);
    f.use_table = d.get_flag(CHECK_USE_TABLE).value_or(false);
    return f;
}

// FIELD_NUMBER is left alone, so the number the caller has just set stays.
void blank_fields(Dialog& d) {
    for (int id : {FIELD_REACTION, FIELD_COMMENT, FIELD_A, FIELD_EA, FIELD_B, FIELD_Q}) d.set_text(id, "");
    d.set_flag(CHECK_USE_TABLE, false);
}

void enable_number_choice(Dialog& d, bool on) {
    for (int id : {FIELD_NUMBER, BUTTON_FIRST_FREE, SPIN_NUMBER}) d.set_flag(id, on, Index::Enabled);
}

// Warns, then leaves the dialog as the rejection says for the next run.
void apply(Dialog& d, const FieldRejection& r) {
    WARN(r.message);
    if (r.field != 0) d.set_text(r.field, r.field_text);
    // Takes effect when REACTION_SETUP sets the focus on the dialog's next run.
    if (r.focus != 0) REACTION_PAGE_STATE.EDITOR_FOCUS_FIELD = r.focus;
    if (r.clear_table) d.set_flag(CHECK_USE_TABLE, false);
}

void mark_edited(Dialog& page) {
    page.set_flag(BUTTON_EDIT, false, Index::Enabled);
    page.set_flag(BUTTON_INSERT, false, Index::Enabled);
    CASE_FLAGS.CASE_MODIFIED = true;
    CASE_FLAGS.REACTIONS_EDITED = true;
}

void store_new_reaction(Dialog& page, const FieldCheck& c) {
    ReactionPageState& P = REACTION_PAGE_STATE;
    SLOT_LISTS.RE_LIST(c.number) = c.line;
    // Counted with the new line: before it, the row is the reaction above,
    // which Edit would then open.
    P.ROW_TO_SELECT = reaction_row(c.number);
    release_reaction_free_numbers();
    CASE_PARAMETERS.N_REACTIONS += 1;
    CASE_FLAGS.CASE_MODIFIED = true;
    CASE_FLAGS.REACTIONS_EDITED = true;
    P.MARKED_REACTION = reaction_row(c.number);
    page.set_int(FORMULA_SCROLL, formula_scroll_position(page));
    HOOKS.SHOW_PARAMETERS();
}

}  // namespace

bool add_reaction_in_editor(Dialog& page, int number, bool insert) {
    Dialog& d = editor();
    d.set_text(FIELD_NUMBER, std::to_string(number));
    // Insert fixes the number given by the page; Add lets the spin choose, with a range from 1 up
    // to the list's capacity, starting at index 1.
    enable_number_choice(d, !insert);
    if (!insert) {
        d.set_int(SPIN_NUMBER, 1, Index::RangeMin);
        d.set_int(SPIN_NUMBER, SLOT_LISTS.RE_LIST_CAPACITY, Index::RangeMax);
        d.set_int(SPIN_NUMBER, 1);
    }
    blank_fields(d);
    d.set_flag(BUTTON_DISABLE, false, Index::Enabled);
    REACTION_PAGE_STATE.EDITOR_FOCUS_FIELD = FIELD_NUMBER;
    for (;;) {
        // Only result 1 submits the fields; any other result ends the command with nothing stored.
        if (d.run_modal(WINDOW_STATE.MAIN_WINDOW) != 1) break;
        const FieldCheck c = check_new_reaction(read_fields(d));
        if (!c.rejection) {
            store_new_reaction(page, c);
            return true;
        }
        apply(d, *c.rejection);
        // Other rejections reopen the dialog with the fields as left, apart from what apply reset.
        if (c.rejection->ends_command) break;
    }
    // Every exit without a stored reaction releases the free numbers, as store_new_reaction does
    // on success.
    release_reaction_free_numbers();
    return false;
}

void edit_reaction_in_editor(Dialog& page, int n, const std::string& entry) {
    const auto fields = fields_of_entry(entry);
    if (!fields) return;
    Dialog& d = editor();
    d.set_text(FIELD_NUMBER, fields->number);
    enable_number_choice(d, false);
    d.set_text(FIELD_REACTION, fields->reaction);
    d.set_text(FIELD_COMMENT, fields->comment);
    d.set_text(FIELD_A, fields->a);
    d.set_text(FIELD_EA, fields->ea);
    d.set_text(FIELD_B, fields->b);
    d.set_text(FIELD_Q, fields->q);
    d.set_flag(CHECK_USE_TABLE, fields->use_table);
    d.set_flag(BUTTON_DISABLE, true, Index::Enabled);
    // Computed once from the entry as opened, so every retry is checked against the same values.
    const RestoreValues restore = restore_values(*fields);
    // Disabling keeps the reaction as it stood, comment included.
    const std::string original = SLOT_LISTS.RE_LIST(n);
    for (;;) {
        const int result = d.run_modal(WINDOW_STATE.MAIN_WINDOW);
        if (result == BUTTON_DISABLE) {
            // The "!" must not push the end of the line out of the case file.
            if (static_cast<int>(rtrim(original).size()) > DISABLED_LINE_WIDTH) {
                WARN("This reaction line is too long to be disabled: shorten its comment first");
                continue;
            }
            SLOT_LISTS.RE_LIST(n) = "!" + rtrim(original);
            mark_edited(page);
            return;
        }
        if (result != 1) return;
        const FieldCheck c = check_edited_reaction(read_fields(d), n, restore);
        if (!c.rejection) {
            SLOT_LISTS.RE_LIST(n) = c.line;
            REACTION_PAGE_STATE.ROW_TO_SELECT = reaction_row(n);
            mark_edited(page);
            return;
        }
        apply(d, *c.rejection);
    }
}

void REACTION_SETUP(Dialog& DLG, int ID, Event KIND) {
    if (KIND == Event::Initialise) {
        DLG.set_focus(REACTION_PAGE_STATE.EDITOR_FOCUS_FIELD);
        return;
    }
    // The ok flag that CHECK_VALUE sets is discarded here; only ids from FIELD_A to FIELD_Q are
    // checked as they change.
    if (KIND != Event::Change || ID < FIELD_A || ID > FIELD_Q) return;
    bool ok = true;
    CHECK_VALUE(DLG, ID, false, ok);
}

void REACTION_SPIN(Dialog& DLG, int ID, Event) {
    SlotLists& S = SLOT_LISTS;
    // Until FREE_NUMBERS is built the spin does nothing.
    if (!S.FREE_NUMBERS.allocated()) return;
    if (ID == BUTTON_FIRST_FREE) DLG.set_int(SPIN_NUMBER, 1);
    int k = std::max(1, DLG.get_int(SPIN_NUMBER).value_or(1));
    // An index beyond the free numbers, or one that lands on a 0 entry, doubles the list and
    // rebuilds them: with two free numbers and the spin at 3, the list grows until a third exists.
    while (k > S.FREE_NUMBERS.size() || S.FREE_NUMBERS(k) == 0) {
        REALLOCATE_RE_LIST(doubled_capacity(S.RE_LIST_CAPACITY));
        build_free_numbers(S.RE_LIST, S.RE_LIST_CAPACITY, S.FREE_NUMBERS);
        DLG.set_int(SPIN_NUMBER, S.RE_LIST_CAPACITY, Index::RangeMax);
        k = std::max(1, DLG.get_int(SPIN_NUMBER).value_or(1));
    }
    DLG.set_text(FIELD_NUMBER, std::to_string(S.FREE_NUMBERS(k)));
    // First free no. is offered only once the spin has moved past index 1.
    DLG.set_flag(BUTTON_FIRST_FREE, k > 1, Index::Enabled);
}

}  // namespace velkaspor
