// The Reaction System page: its list by number and the commands on it.
#include <QListWidget>

#include "reaction_page_fixture.h"

namespace velkaspor::testing {
namespace {

// Eight slots: slot 6 holds a disabled reaction, slot 7 one with a note, and slot 8 is free, so an
// insert at slot 5 has room to move the last reaction up.
const std::vector<std::string> SEVEN = {"Re1:A=B;A=1", "Re2:B=C;A=2", "Re3:C=D;A=3", "Re4:D=E;A=4",
                                        "Re5:E=F;A=5", "!Re6:F=G;A=6", "Re7:G=H;A=7!last", ""};

TEST_F(ReactionPage, ListsTheUsedSlotsInNumberOrder) {
    set_case({"Re1:A=B;A=1!first", "", "!Re3:C=D;A=3", "Re4:D=E"});
    // Rows come only from used slots, in slot order: the free slot 2 gives no row, a disabled
    // reaction keeps its "!", and a tab goes before ";" and before the note, which gets a blank
    // after "!".
    EXPECT_EQ(entries(), (std::vector<std::string>{"Re1:A=B\t;A=1\t! first", "!Re3:C=D\t;A=3", "Re4:D=E"}));
    set_case({});
    EXPECT_EQ(entries(), (std::vector<std::string>{" - no reactions specified -"}));
}

TEST_F(ReactionPage, SelectionEnablesTheCommandsButNotSaveFormulaForADisabledReaction) {
    // Row 2 shows the disabled Re2, so Save Formula turns off while the other commands stay on,
    // and the marked reaction is its slot number 2.
    set_case({"Re1:A=B;A=1", "!Re2:B=C;A=2"});
    choose(page(), REACTION_LIST, 1);
    EXPECT_TRUE(enabled(BUTTON_EDIT) && enabled(BUTTON_REMOVE) && enabled(BUTTON_INSERT));
    EXPECT_TRUE(enabled(BUTTON_SAVE_FORMULA));
    EXPECT_EQ(PAGE_FLAGS.CURRENT_FORMULA[PANE_REACTIONS], "Re1:A=B\t;A=1");
    choose(page(), REACTION_LIST, 2);
    EXPECT_TRUE(enabled(BUTTON_EDIT) && enabled(BUTTON_REMOVE) && enabled(BUTTON_INSERT));
    EXPECT_FALSE(enabled(BUTTON_SAVE_FORMULA));
    EXPECT_EQ(REACTION_PAGE_STATE.MARKED_REACTION, 2);
}

TEST_F(ReactionPage, RemoveAsksPerReactionUntilYesToAllOrCancel) {
    set_case({"Re1:A=B", "Re2:B=C", "Re3:C=D", "Re4:D=E"});
    select_rows({1, 2, 4});
    responder.answer_dialog(163, [](Dialog& d) { click(d, 10); });  // Yes to all
    click(page(), BUTTON_REMOVE);
    // One query covered all three selected rows; slots are emptied, not compacted, and only Re3
    // stays listed.
    EXPECT_EQ(responder.dialogs.size(), 1u);
    EXPECT_EQ(slot_lines(), (std::vector<std::string>{"", "", "Re3:C=D", ""}));
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED && CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Re3:C=D"}));

    set_case({"Re1:A=B", "Re2:B=C", "Re3:C=D"});
    CASE_FLAGS = CaseFlags{};
    select_rows({1, 2, 3});
    // Yes removes the first selected reaction, then Cancel at the second stops before the third is
    // reached.
    responder.answer_dialog(163, [](Dialog& d) { click(d, 6); });  // Yes
    responder.answer_dialog(163, [](Dialog& d) { click(d, 2); });  // Cancel
    click(page(), BUTTON_REMOVE);
    EXPECT_EQ(slot_lines(), (std::vector<std::string>{"", "Re2:B=C", "Re3:C=D"}));
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED);

    CASE_FLAGS = CaseFlags{};
    select_rows({1});
    // No keeps the reaction, so nothing marks the case edited.
    responder.answer_dialog(163, [](Dialog& d) { click(d, 7); });  // No
    click(page(), BUTTON_REMOVE);
    EXPECT_EQ(slot_lines(), (std::vector<std::string>{"", "Re2:B=C", "Re3:C=D"}));
    EXPECT_FALSE(CASE_FLAGS.REACTIONS_EDITED);
}

TEST_F(ReactionPage, EditOfADisabledReactionOffersToRestoreIt) {
    set_case({"Re1:A=B;A=1", "", "!Re3:A=B;A=1"});
    // Slot 2 is free, so row 2 is the disabled Re3; No to the restore question leaves the "!", and
    // a double click asks again, where Yes drops it.
    choose(page(), REACTION_LIST, 2);
    responder.answer_box(ANSWER_NO);
    click(page(), BUTTON_EDIT);
    EXPECT_EQ(slot_lines()[2], "!Re3:A=B;A=1");
    choose(page(), REACTION_LIST, 2);
    responder.answer_box(ANSWER_YES);
    double_click(page(), REACTION_LIST, 2);
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[1].text, "Do you want to restore this reaction?");
    EXPECT_EQ(slot_lines()[2], "Re3:A=B;A=1");
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED && CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(entries()[1], "Re3:A=B\t;A=1");
    // The formula timer selects the restored reaction's row.
    fire_pending_timers();
    EXPECT_EQ(page().get_int(REACTION_LIST, 1), 2);
}

TEST_F(ReactionPage, InsertMovesTheFollowingReactionsUpAndCancelPutsThemBack) {
    set_case(SEVEN);
    choose(page(), REACTION_LIST, 5);
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1080), "5");
        EXPECT_FALSE(d.get_flag(1080, Index::Enabled).value_or(true));
        EXPECT_EQ(SLOT_LISTS.RE_LIST(5), "");  // moved before the dialog opens
        click(d, 2);
    });
    click(page(), BUTTON_INSERT);
    // Cancel puts every moved slot back and leaves the case unedited.
    EXPECT_EQ(slot_lines(), SEVEN);
    EXPECT_FALSE(CASE_FLAGS.REACTIONS_EDITED);

    choose(page(), REACTION_LIST, 4);  // a new selection enables Insert again
    choose(page(), REACTION_LIST, 5);
    responder.answer_dialog(113, [](Dialog& d) {
        type_text(d, 1074, "X=Y");
        type_text(d, 1075, "2.5");
        click(d, 1);
    });
    click(page(), BUTTON_INSERT);
    // Saving gives the new reaction number 5 and renumbers the moved ones Re6 to Re8, the disabled
    // one keeping its "!"; the reaction count is then expected to be 9.
    EXPECT_EQ(slot_lines(), (std::vector<std::string>{"Re1:A=B;A=1", "Re2:B=C;A=2", "Re3:C=D;A=3", "Re4:D=E;A=4",
                                                 "Re5:X=Y;A=2.5", "Re6:E=F;A=5", "!Re7:F=G;A=6",
                                                 "Re8:G=H;A=7!last"}));
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 9);
}

TEST_F(ReactionPage, AddOnAnEmptyCaseOffersNumberOneAndShowsTheNewReaction) {
    set_case({});
    // An empty case offers number 1 with button 4 off; the reaction, A, B and note fields join
    // into one line with "," between values and "!" before the note, and the free-number list is
    // released after the add.
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1080), "1");
        EXPECT_FALSE(d.get_flag(4, Index::Enabled).value_or(true));
        type_text(d, 1074, "A+B=C");
        type_text(d, 1075, "1.5e10");
        type_text(d, 1077, "-0.5");
        type_text(d, 1079, "test");
        click(d, 1);
    });
    click(page(), BUTTON_ADD);
    EXPECT_EQ(slot_lines(), (std::vector<std::string>{"Re1:A+B=C;A=1.5e10,B=-0.5!test"}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"Re1:A+B=C\t;A=1.5e10,B=-0.5\t! test"}));
    EXPECT_EQ(REACTION_PAGE_STATE.MARKED_REACTION, 1);
    EXPECT_FALSE(SLOT_LISTS.FREE_NUMBERS.allocated());
}

TEST_F(ReactionPage, FormulaScrollKeepsTheMarkedReactionInView) {
    // 20 reactions, row 12 marked, a list 130 pixels high, formula size 12:
    // 130 div 48 = 2 rows above it, position 10.
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("Re" + std::to_string(i) + ":A=B;A=1");
    set_case(twenty);
    auto* list = qobject_cast<QListWidget*>(page().control(REACTION_LIST));
    ASSERT_NE(list, nullptr);
    // Two frame widths are added and the horizontal bar turned off so the viewport is exactly 130
    // pixels high.
    list->setFixedHeight(130 + 2 * list->frameWidth());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    process_events();
    ASSERT_EQ(list->viewport()->height(), 130);
    // The scroll range is raised to 100 so position 10 lies inside it.
    page().set_int(FORMULA_SCROLL, 100, Index::RangeMax);
    choose(page(), REACTION_LIST, 12);
    EXPECT_EQ(page().get_int(FORMULA_SCROLL), 10);
    // A spoiled font size gives the first position, not a division by zero.
    SETTINGS.PRINT_FONTS.formula.size = "0";
    choose(page(), REACTION_LIST, 13);
    EXPECT_EQ(page().get_int(FORMULA_SCROLL), 13);
    // Settings return to defaults so the spoiled size does not reach later tests.
    SETTINGS = Settings{};
}

TEST_F(ReactionPage, NothingReactsWhileTheLibrarianIsShown) {
    set_case({"Re1:A=B"});
    select_rows({1});
    ASSERT_TRUE(enabled(BUTTON_REMOVE));
    // With the librarian flag set, the Remove click opens no query and leaves the slot; the flag
    // is cleared before the checks.
    BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REACTIONS] = true;
    click(page(), BUTTON_REMOVE);
    BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REACTIONS] = false;
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_EQ(slot_lines()[0], "Re1:A=B");
}

}  // namespace
}  // namespace velkaspor::testing
