// The Reaction System page and the reactions editor as the program sets
// them up, with a case whose reaction list the test gives, and a scripted
// responder for the editor, the queries and the warnings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/qt_support.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/page_flags.h"
#include "casemodel/slot_lists.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "platform/timers.h"
#include "reactions/install.h"
#include "reactions/reaction_page_state.h"
#include "reactions/reactions_page.h"
#include "shell/callback_table.h"
#include "shell/hooks.h"
#include "shell/messages.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace velkaspor::testing {

// Fixture that sets up the page (dialog 105), the reactions editor (113) and the query dialog 163
// from the loaded resources, resets the shared case globals around each test, and offers helpers
// to fill a case and read back slots, rows and buttons.
class ReactionPage : public ::testing::Test {
protected:
    void SetUp() override {
        qt_app();
        ASSERT_EQ(load_resources(), "");
        HOOKS = ShellHooks{};
        JOB_FLAGS = JobFlags{};
        GRAPH_STATE = GraphState{};
        install_reaction_pages();
        for (const DialogRow& row : DIALOG_TABLE()) {
            // Only the three dialogs the tests drive are set up and wired; every other table row
            // is skipped, and a failed setup stops the test first.
            if (row.id != 105 && row.id != 113 && row.id != 163) continue;
            ASSERT_TRUE(DLG(row.id).setup(RESOURCES(), row.id));
            register_callbacks(DLG(row.id), row);
        }
        DLG(163).on(163, SETUP_YNAC);
        page().create_modeless(nullptr, true);
        // The reactions tab is put at position 2 and that position selected, after the page
        // exists.
        WINDOW_STATE.TAB_POSITIONS[TAB_REACTIONS] = 2;
        WINDOW_STATE.SELECTED_TAB = 2;
        REACTION_PAGE_STATE = ReactionPageState{};
        CASE_FLAGS = CaseFlags{};
        CASE_PARAMETERS.N_REACTIONS = 0;
    }
    void TearDown() override {
        // The timer goes first since a test can leave it pending; dialogs, slot lists and shared
        // flags then return to defaults.
        kill_timer(TIMER_IDS.F);
        for (int id : {105, 113, 163}) DLG(id).release();
        SLOT_LISTS = SlotLists{};
        HOOKS = ShellHooks{};
        JOB_FLAGS = JobFlags{};
        GRAPH_STATE = GraphState{};
        WINDOW_STATE.SELECTED_TAB = 0;
    }

    static Dialog& page() { return DLG(105); }

    // A case whose slots are the given lines ("" a free number), shown.
    static void set_case(const std::vector<std::string>& lines) {
        // Capacity equals the number of lines and the reaction count is that capacity, so free
        // slots count too; an empty vector gives a case with no slots.
        SlotLists& S = SLOT_LISTS;
        S.RE_LIST_CAPACITY = static_cast<int>(lines.size());
        S.RE_LIST.allocate(1, S.RE_LIST_CAPACITY);
        for (int i = 1; i <= S.RE_LIST_CAPACITY; ++i) S.RE_LIST(i) = lines[static_cast<size_t>(i - 1)];
        CASE_PARAMETERS.N_REACTIONS = S.RE_LIST_CAPACITY;
        HOOKS.SHOW_PARAMETERS();
    }
    static std::vector<std::string> slot_lines() {
        std::vector<std::string> v;
        for (int i = 1; i <= SLOT_LISTS.RE_LIST_CAPACITY; ++i) v.push_back(SLOT_LISTS.RE_LIST(i));
        return v;
    }
    static std::vector<std::string> entries() {
        std::vector<std::string> v;
        // A missing count reads as no rows, a missing row text as "?".
        const int n = page().get_int(REACTION_LIST, Index::Count).value_or(0);
        for (int i = 1; i <= n; ++i) v.push_back(page().get_text(REACTION_LIST, i).value_or("?"));
        return v;
    }
    static bool enabled(int id) { return page().get_flag(id, Index::Enabled).value_or(false); }
    // Selects rows without the selection event, then sends it once.
    static void select_rows(std::initializer_list<int> rows) {
        // The handler sees the whole selection at once, since the event fires after every row is
        // flagged.
        for (int r : rows) page().set_flag(REACTION_LIST, true, r);
        page().fire(REACTION_LIST, Event::SelectionChange);
    }

    // Scripted answers are queued before the click that opens a dialog or box; the requests met
    // are kept in boxes and dialogs.
    Responder responder;
};

}  // namespace velkaspor::testing
