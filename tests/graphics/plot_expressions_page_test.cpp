// The plot expressions of the Graphics Setup page, worked as a user would.
#include <string>
#include <vector>

#include "casedata/case_arrays.h"
#include "casedata/case_parameters.h"
#include "casemodel/case_flags.h"
#include "casemodel/slot_lists.h"
#include "shell/messages.h"
#include "graphics_page_fixture.h"

namespace velkaspor {
namespace {

using Lines = std::vector<std::string>;
// LIST, EDIT, ADD, INSERT and REMOVE are used on the page, and NUMBER, SPIN, EXPRESSION and
// COMMENT on dialog 119, so EXPRESSION and LIST share 1063 but refer to controls of different
// dialogs.
constexpr int LIST = 1063, EDIT = 1039, ADD = 1042, INSERT = 1072, REMOVE = 1070;
constexpr int NUMBER = 1106, SPIN = 1216, EXPRESSION = 1063, COMMENT = 1079;

class PlotExpressions : public testing::GraphicsPageFixture {
protected:
    void SetUp() override {
        GraphicsPageFixture::SetUp();
        // Records each text the page draws in pane 1016 instead of drawing it, so tests can check
        // which expression was shown after a selection or an edit.
        HOOKS.DRAWEXPRESSION = [this](Dialog&, int pane, const std::string& text) {
            if (pane == 1016) drawn.push_back(text);
        };
    }
    // Reads every slot up to the capacity, blanks included, so free slots and growth show in the
    // results.
    static Lines pe_slots() {
        Lines s;
        for (int i = 1; i <= SLOT_LISTS.PE_LIST_CAPACITY; ++i) s.push_back(SLOT_LISTS.PE_LIST(i));
        return s;
    }
    Lines drawn;
};

TEST_F(PlotExpressions, AddInACaseWithoutExpressionsOffersOneAndStoresTheLine) {
    start_with("");
    std::string offered;
    // Queued before the click that opens dialog 119: it reads the number offered, fills in the
    // expression and comment, and presses button 1.
    responder.answer_dialog(119, [&](Dialog& d) {
        offered = d.get_text(NUMBER).value_or("");
        type_text(d, EXPRESSION, "A+2*B");
        type_text(d, COMMENT, "total A");
        click(d, 1);
    });
    click(page(), ADD);
    EXPECT_EQ(offered, "1");
    // The slot holds the compact line without spaces, while the list shows it split by tabs.
    EXPECT_EQ(pe_slots(), Lines{"PE1:A+2*B!total A"});
    EXPECT_EQ(entries(LIST), Lines{"PE1:\tA+2*B\t! total A"});
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(PlotExpressions, AddRefusesUsedAndImproperNumbersUntilAFreeOneIsGiven) {
    start_with("PE1: A\nPE2: B\nPE4: D\n");
    std::string offered, after_step;
    // Three handlers for one click: each refused number reopens dialog 119, answered by the next
    // handler. The expression typed in the first handler carries over, since the last handler
    // types only the number.
    responder.answer_dialog(119, [&](Dialog& d) {
        offered = d.get_text(NUMBER).value_or("");
        step_up_down(d, SPIN, 1);
        after_step = d.get_text(NUMBER).value_or("");
        type_text(d, NUMBER, "2");
        type_text(d, EXPRESSION, "C");
        click(d, 1);
    });
    std::string star;
    responder.answer_dialog(119, [&](Dialog& d) {
        star = d.get_text(NUMBER).value_or("");
        type_text(d, NUMBER, "9");
        click(d, 1);
    });
    responder.answer_dialog(119, [&](Dialog& d) {
        type_text(d, NUMBER, "3");
        click(d, 1);
    });
    click(page(), ADD);
    EXPECT_EQ(offered, "3");
    EXPECT_EQ(after_step, "0");  // past the only free number
    // After the refused 2, the reopened dialog shows "*" in the number field.
    EXPECT_EQ(star, "*");
    EXPECT_EQ(box_texts("Velkaspor Warning"),
              (Lines{"You must choose an unused plotexpression-number", "Enter a proper expressions number"}));
    EXPECT_EQ(pe_slots(), (Lines{"PE1:A", "PE2:B", "PE3:C", "PE4:D"}));
}

TEST_F(PlotExpressions, AddInAFullListGrowsItAndBlankExpressionAddsNothing) {
    start_with("PE1: A\nPE2: B\nPE3: C\nPE4: D\n");
    Lines walked;
    responder.answer_dialog(119, [&](Dialog& d) {
        for (int i = 0; i < 4; ++i) {
            walked.push_back(d.get_text(NUMBER).value_or(""));
            step_up_down(d, SPIN, 1);
        }
        click(d, 3);  // "First free no."
        walked.push_back(d.get_text(NUMBER).value_or(""));
        type_text(d, EXPRESSION, "  ");
        click(d, 1);
    });
    click(page(), ADD);
    // The full list of four offers 5, and stepping reaches 8 because the list has doubled to eight
    // slots; button 3 returns to 5.
    EXPECT_EQ(walked, (Lines{"5", "6", "7", "8", "5"}));
    // The growth stays although the blank expression added nothing.
    EXPECT_EQ(SLOT_LISTS.PE_LIST_CAPACITY, 8);
    EXPECT_EQ(entries(LIST).size(), 4u);
    EXPECT_EQ(box_texts("Velkaspor Message"), Lines{"Nothing added"});
}

// Fault guarded: a cancelled Insert left the expressions moved up, and an
// accepted one left the plot and comparison commands naming the old numbers.
TEST_F(PlotExpressions, InsertMovesTheFollowingExpressionsAndTheirCommandsCancelPutsThemBack) {
    write_case("data.csv", "t;A\n0;1\n1;2\n");
    start_with("PE1: A\nPE2: B\nPE3: C\nPE5: E\nDF1: data.csv\nPLOT(TIME;PE2,PE3,PE5)\nSSD(DF1,PE3)\n");
    // Entry 2 is PE2, so the new expression takes number 2, and the dialog shows that number
    // disabled.
    choose(page(), LIST, 2);
    std::string number;
    bool number_enabled = true;
    responder.answer_dialog(119, [&](Dialog& d) {
        number = d.get_text(NUMBER).value_or("");
        number_enabled = d.get_flag(NUMBER, Index::Enabled).value_or(true);
        type_text(d, EXPRESSION, "X");
        click(d, 1);
    });
    click(page(), INSERT);
    EXPECT_EQ(number, "2");
    EXPECT_FALSE(number_enabled);
    // B and C moved up into 3 and 4, where 4 was the free slot; PE5 did not move, and the commands
    // were renumbered to match while PE5 in the plot line stayed.
    EXPECT_EQ(pe_slots(), (Lines{"PE1:A", "PE2:X", "PE3:B", "PE4:C", "PE5:E"}));
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(TIME;PE3,PE4,PE5)");
    ASSERT_EQ(CASE_PARAMETERS.N_SSD_COMMANDS, 1);
    EXPECT_EQ(CASE_ARRAYS.SSD_LINES(1), "SSD(DF1,PE4)");
    // Four expressions before the Insert, five after.
    EXPECT_EQ(CASE_PARAMETERS.N_PLOT_EXPRESSIONS, 5);

    // Cleared so the check below shows that a cancelled Insert does not mark the case modified.
    CASE_FLAGS.CASE_MODIFIED = false;
    choose(page(), LIST, 1);
    click(page(), INSERT);  // cancelled
    // The list has grown from five slots to ten, yet each expression is back in its place and the
    // plot command keeps its numbers.
    EXPECT_EQ(pe_slots(), (Lines{"PE1:A", "PE2:X", "PE3:B", "PE4:C", "PE5:E", "", "", "", "", ""}));
    EXPECT_EQ(CASE_ARRAYS.PLOT_LINES(1), "PLOT(TIME;PE3,PE4,PE5)");
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// Double-clicking entry 2, PE3, opens dialog 119 filled from the stored line, split into number,
// expression and comment.
TEST_F(PlotExpressions, EditOpensTheExpressionAndCommentAndDrawsTheNewLine) {
    start_with("PE1: A\nPE3: A+2*B ! total A\n");
    Lines fields;
    responder.answer_dialog(119, [&](Dialog& d) {
        fields = {d.get_text(NUMBER).value_or(""), d.get_text(EXPRESSION).value_or(""),
                  d.get_text(COMMENT).value_or("")};
        type_text(d, EXPRESSION, "A+3*B");
        click(d, 1);
    });
    double_click(page(), LIST, 2);
    EXPECT_EQ(fields, (Lines{"3", "A+2*B", "total A"}));
    // Only the expression changed; the comment is written back as it was.
    EXPECT_EQ(SLOT_LISTS.PE_LIST(3), "PE3:A+3*B!total A");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "PE3:A+3*B!total A");
    // The edited entry stays selected, with the buttons of a selection.
    EXPECT_EQ(page().selected_entries(LIST), std::vector<int>{2});
    EXPECT_TRUE(page().get_flag(EDIT, Index::Enabled).value_or(false));
    // Button 1074 is enabled by a single selection too.
    EXPECT_TRUE(page().get_flag(1074, Index::Enabled).value_or(false));
}

TEST_F(PlotExpressions, SelectionEnablesTheButtonsAndDrawsTheFirstSelected) {
    start_with("PE1: A\nPE2: B\nPE3: C\n");
    // With two rows selected, Edit and Insert turn off and Remove stays on; the expression drawn
    // is the first selected, PE2.
    select_rows(LIST, {2, 3});
    EXPECT_FALSE(page().get_flag(EDIT, Index::Enabled).value_or(true));
    EXPECT_FALSE(page().get_flag(INSERT, Index::Enabled).value_or(true));
    EXPECT_TRUE(page().get_flag(REMOVE, Index::Enabled).value_or(false));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "PE2:B");
    // A single choice turns Edit back on and draws that expression.
    choose(page(), LIST, 1);
    EXPECT_TRUE(page().get_flag(EDIT, Index::Enabled).value_or(false));
    EXPECT_EQ(drawn.back(), "PE1:A");
}

TEST_F(PlotExpressions, RemoveAsksOnceForYesToAllAndStopsAtCancel) {
    start_with("PE1: A\nPE2: B\nPE3: C\nPE4: D\n");
    select_rows(LIST, {1, 2, 4});
    // Button 10 of query dialog 163 answers Yes to all, so the three selected expressions are
    // removed after one query.
    responder.answer_dialog(163, [](Dialog& d) { click(d, 10); });  // Yes to all
    click(page(), REMOVE);
    EXPECT_EQ(responder.dialogs.size(), 1u);
    // Removed slots become blank in place; PE3 keeps its number, and the capacity stays at four.
    EXPECT_EQ(pe_slots(), (Lines{"", "", "PE3:C", ""}));
    // The query text kept is the one for the first selected entry.
    EXPECT_EQ(QUERY_TEXT, "Do you really want to remove the plot expression: PE1:\tA");

    select_rows(LIST, {1});
    // Row 1 is now PE3, the only entry left; button 2 cancels and leaves it.
    responder.answer_dialog(163, [](Dialog& d) { click(d, 2); });  // Cancel
    click(page(), REMOVE);
    EXPECT_EQ(pe_slots(), (Lines{"", "", "PE3:C", ""}));
}

}  // namespace
}  // namespace velkaspor
