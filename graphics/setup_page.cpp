/*
 * Fills the Graphics Setup page's two lists from the slot lists and keeps the text of its formula
 * pane, which a timer redraws only while the page's tab is selected.
 */
#include "graphics/setup_page.h"

#include "casedata/fixed_text.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "plotdata/setup_slots.h"
#include "platform/timers.h"
#include "shell/hooks.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

constexpr int PE_LIST_BOX = 1063, DF_LIST_BOX = 1155, FORMULA_PANE = 1016;

std::string& formula() { return PAGE_FLAGS.CURRENT_FORMULA[PANE_GRAPHICS_SETUP]; }

void refill(Dialog& page, int list, const std::vector<std::string>& entries) {
    // The old row is read before the list is emptied; a row past the new count is dropped, so row
    // 4 with three entries left leaves nothing selected.
    const int kept = page.get_int(list).value_or(0);
    page.set_int(list, 0, Index::Count);
    for (const std::string& e : entries) page.set_text(list, e, Index::AddEntry);
    if (kept >= 1 && kept <= static_cast<int>(entries.size())) page.set_flag(list, true, kept);
}

}  // namespace

void SHOW_SETUP_LISTS(Dialog& page) {
    const SlotLists& S = SLOT_LISTS;
    std::vector<std::string> entries;
    // Blank slots are skipped, so after a gap a list row no longer matches its slot number.
    for (int j = 1; j <= S.PE_LIST_CAPACITY; ++j)
        if (!is_blank(S.PE_LIST(j))) entries.push_back(pe_list_entry(S.PE_LIST(j)));
    refill(page, PE_LIST_BOX, entries);
    entries.clear();
    for (int n = 1; n <= S.DF_LIST_CAPACITY; ++n)
        if (!is_blank(S.DF_LABELS(n))) entries.push_back(df_list_entry(n));
    refill(page, DF_LIST_BOX, entries);
}

void set_graphics_formula(const std::string& text) { formula() = cut(text, FORMULA_TEXT_WIDTH); }

void draw_graphics_formula() { HOOKS.DRAWEXPRESSION(DLG(GRAPHICS_SETUP_PAGE), FORMULA_PANE, formula()); }

void TIMERPROCP() {
    if (WINDOW_STATE.SELECTED_TAB == WINDOW_STATE.TAB_POSITIONS[TAB_GRAPHICS_SETUP]) draw_graphics_formula();
}

// The timer reaches the drawing through HOOKS.TIMERPROCP, not TIMERPROCP directly.
void start_formula_timer(int ms) { start_timer(TIMER_IDS.P, ms, [] { HOOKS.TIMERPROCP(); }); }

}  // namespace velkaspor
