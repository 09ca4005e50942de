// The Reactions Editor dialog driven from the Reaction System page: the
// rejections that run it again, the edit and disable of a listed reaction,
// the free-number spin and the live check of the value fields.
#include "reaction_page_fixture.h"

namespace velkaspor::testing {
namespace {

using Act = std::function<void(Dialog&)>;

TEST_F(ReactionPage, ARefusedFieldIsWarnedAboutAndTheDialogRunsAgain) {
    set_case({"Re1:A=B;A=1", ""});
    responder.answer_dialog(113, [](Dialog& d) {
        type_text(d, 1080, "0");
        type_text(d, 1074, "A+B=C-");
        click(d, 1);
    });
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1080), "*");
        type_text(d, 1080, "4");
        click(d, 1);
    });
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1074), "A+B=C");  // the illegal last character taken off
        type_text(d, 1075, "1");
        click(d, 1);
    });
    click(page(), BUTTON_ADD);
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
    EXPECT_EQ(responder.boxes[0].text, "We need a proper reaction-number");
    EXPECT_EQ(responder.boxes[1].text, "Syntax error - illegal character \"-\"");
    // 4 lies beyond the two slots: the list grows to 24.
    EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 24);
    EXPECT_EQ(SLOT_LISTS.RE_LIST(4), "Re4:A+B=C;A=1");
}

TEST_F(ReactionPage, ABlankNewReactionAddsNothing) {
    set_case({"Re1:A=B;A=1"});
    responder.answer_dialog(113, [](Dialog& d) { click(d, 1); });
    click(page(), BUTTON_ADD);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Nothing added");
    EXPECT_EQ(responder.dialogs.size(), 1u);
    EXPECT_FALSE(CASE_FLAGS.REACTIONS_EDITED);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 1);
}

TEST_F(ReactionPage, EditFillsTheFieldsAndStoresTheReassembledLine) {
    set_case({"", "", "Re3:A+B=C;A=1.0E+10,Ea=5000!note"});
    choose(page(), REACTION_LIST, 1);
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1080), "3");
        EXPECT_EQ(d.get_text(1074), "A+B=C");
        EXPECT_EQ(d.get_text(1075), "1.0e+10");
        EXPECT_EQ(d.get_text(1076), "5000");
        EXPECT_EQ(d.get_text(1079), "note");
        EXPECT_TRUE(d.get_flag(4, Index::Enabled).value_or(false));
        EXPECT_FALSE(d.get_flag(3, Index::Enabled).value_or(true));
        click(d, 1);
    });
    click(page(), BUTTON_EDIT);
    EXPECT_EQ(slot_lines()[2], "Re3:A+B=C;A=1.0e+10,Ea=5000!note");
    EXPECT_TRUE(CASE_FLAGS.REACTIONS_EDITED && CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(CASE_PARAMETERS.N_REACTIONS, 3);  // an edit adds no reaction
}

TEST_F(ReactionPage, EditRejectsABadReactionThenDisableKeepsTheWholeLine) {
    set_case({"Re1:A+B=C;A=1!keep me"});
    choose(page(), REACTION_LIST, 1);
    responder.answer_dialog(113, [](Dialog& d) {
        type_text(d, 1074, "A + B=C");
        click(d, 1);
    });
    responder.answer_dialog(113, [](Dialog& d) { click(d, 4); });
    click(page(), BUTTON_EDIT);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Syntax error in the reaction:\rRe1:A + B=C\r- at:  B=C");
    EXPECT_EQ(slot_lines()[0], "!Re1:A+B=C;A=1!keep me");
}

TEST_F(ReactionPage, EditOfATableRateWithoutTableIsRefused) {
    set_case({"", "", "Re3:A=B;A=table"});
    choose(page(), REACTION_LIST, 1);
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_TRUE(d.get_flag(1235).value_or(false));
        click(d, 1);
    });
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_FALSE(d.get_flag(1235).value_or(true));
        click(d, 2);
    });
    click(page(), BUTTON_EDIT);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "There is no table available for RE3");
    EXPECT_EQ(slot_lines()[2], "Re3:A=B;A=table");
    EXPECT_FALSE(CASE_FLAGS.REACTIONS_EDITED);
}

TEST_F(ReactionPage, TheSpinStepsThroughTheFreeNumbersGrowingTheList) {
    set_case({"Re1:A=B", "", "Re3:A=B", ""});
    responder.answer_dialog(113, [](Dialog& d) {
        EXPECT_EQ(d.get_text(1080), "2");
        step_up_down(d, 1246, 1);
        EXPECT_EQ(d.get_text(1080), "4");
        step_up_down(d, 1246, 1);  // a third free number: the list doubles
        EXPECT_EQ(SLOT_LISTS.RE_LIST_CAPACITY, 8);
        EXPECT_EQ(d.get_text(1080), "5");
        EXPECT_TRUE(d.get_flag(3, Index::Enabled).value_or(false));
        click(d, 3);
        EXPECT_EQ(d.get_text(1080), "2");
        click(d, 2);
    });
    click(page(), BUTTON_ADD);
    EXPECT_EQ(responder.dialogs.size(), 1u);
}

TEST_F(ReactionPage, ValueFieldsAreCheckedWhileTyped) {
    set_case({"Re1:A=B;A=1"});
    responder.answer_dialog(113, [](Dialog& d) {
        type_text(d, 1076, "1,");
        type_text(d, 1075, "<K");
        click(d, 2);
    });
    click(page(), BUTTON_ADD);
    ASSERT_GE(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Comma is illegal");
    EXPECT_EQ(responder.boxes.size(), 1u);  // "<K" names a refreshable parameter: not checked
}

}  // namespace
}  // namespace velkaspor::testing
