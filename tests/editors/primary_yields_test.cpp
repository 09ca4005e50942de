// The primary yields of the Irradiation page as a user works them: Add
// offers the species still without a yield, Edit and its value checks,
// removal line by line, and the librarian that replaces the whole set.
#include <gtest/gtest.h>

#include "editors/primary_yields.h"
#include "editors_fixture.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 106, LIST = 1018, EDITOR = 114, LIBRARIAN = 123, LIB_LIST = 1102;

// Fixture on top of the shared editors fixture. Each answer is queued on the responder before the
// click that shows its dialog, and queued answers are played back in order.
class PrimaryYieldsTest : public testing::EditorsFixture {
protected:
    Dialog& page() { return DLG(PAGE); }
    Dialog& lib() { return DLG(LIBRARIAN); }
    // Queues one answer for the next yield editor. An empty species leaves the species field as
    // the dialog shows it, so Add keeps the species it preselected. The value is always typed,
    // then button 1 confirms.
    void answer_editor(std::string species, std::string value) {
        responder.answer_dialog(EDITOR, [=](Dialog& d) {
            if (!species.empty()) type_text(d, 1230, species);
            type_text(d, 1082, value);
            click(d, 1);
        });
    }
    std::vector<std::string> combo_entries(Dialog& d) { return entries(d, 1230); }
    // Queues a button press for query dialog 163. As the tests below use it, 6 answers Yes, 2
    // Cancel, 7 No and 10 Yes to all.
    void answer_query(int button) {
        responder.answer_dialog(163, [button](Dialog& d) { click(d, button); });
    }
};

// The fixture case has yields for A and B out of the four species A to D. Add therefore offers C
// and D and preselects C. The comment typed as " first" is stored after a '!' without its leading
// space.
TEST_F(PrimaryYieldsTest, AddOffersTheSpeciesWithoutAYieldUntilEveryOneHasOne) {
    std::vector<std::string> offered;
    std::string preselected;
    // What the editor shows is recorded inside the answer, before typing, so the assertions after
    // the click can check it.
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        offered = combo_entries(d);
        preselected = d.get_text(1230).value_or("");
        type_text(d, 1082, "0.5");
        type_text(d, 1079, " first");
        click(d, 1);
    });
    click(page(), 1042);
    EXPECT_EQ(offered, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(preselected, "C");
    EXPECT_EQ(gval().back(), "G(C)=0.5!first");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    // D is still without a yield, so Add stays enabled.
    EXPECT_TRUE(enabled(page(), 1042));

    // Regression: "1.5 molecules" was stored, a line every run refused.
    answer_editor("", "1.5 molecules");
    // The refused first answer brings the editor back, and this answer is the one stored. Its
    // species stays on the preselected D, since C now has a yield.
    answer_editor("", "1.5");
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must fill in a proper value"}));
    EXPECT_EQ(gval().back(), "G(D)=1.5");
    EXPECT_FALSE(enabled(page(), 1042));  // four species, four yields

    // Row 4 is the D yield just added. Removing it frees a species, which enables Add again.
    select_rows(page(), LIST, {4});
    // A single selected line is confirmed through a plain message box, not through dialog 163.
    responder.answer_box(ANSWER_YES);
    click(page(), 1070);
    EXPECT_TRUE(enabled(page(), 1042));
}

TEST_F(PrimaryYieldsTest, AddRefusesUnknownParametersCommasAndSpeciesThatHaveAYield) {
    // Each refusal shows the dialog again; the last answer is accepted.
    answer_editor("C", "<R9");
    answer_editor("C", "1,5");
    answer_editor("A", "3.0");
    answer_editor("C", "<R1");
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must specify a known refreshable parameter",
                                                    "You must fill in a proper value",
                                                    "We already have a Primary Yield for this species"}));
    // <R1 is accepted and <R9 refused, so the check looks the reference up among the case's
    // parameters. The refused A answer leaves A's existing yield untouched.
    EXPECT_EQ(gval(), (std::vector<std::string>{"G(A)=2.6", "G(B)=<R1", "G(C)=<R1"}));

    // Forgets earlier message boxes so that warnings() holds only this Add's warning.
    responder.boxes.clear();
    responder.answer_dialog(EDITOR, [](Dialog& d) {
        // Typing an empty species over the preselection makes Add give up with one warning, and
        // the editor is not shown again.
        type_text(d, 1230, "");
        type_text(d, 1082, "1");
        click(d, 1);
    });
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is added\rBoth specie and value must be specified"}));
    EXPECT_EQ(gval().size(), 3u);
}

// Edit leaves the value blank when the line holds a parameter reference and offers no species in
// the combo (count 0). A numeric value, such as A's 2.6, is shown as it stands.
TEST_F(PrimaryYieldsTest, EditShowsNumbersOnlyAndAReferenceMustBeTypedAgain) {
    struct Shown { std::string species, value; int offered; };
    std::vector<Shown> shown;
    auto look = [&](Dialog& d) {
        shown.push_back({d.get_text(1230).value_or(""), d.get_text(1082).value_or(""), d.get_int(1230, Index::Count).value_or(-1)});
    };
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        look(d);
        click(d, 1);  // a blank value is refused: the dialog comes again
    });
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        look(d);
        // The leading spaces are dropped, so the line is stored as G(B)=<R1.
        type_text(d, 1082, "  <R1");
        click(d, 1);
    });
    // A double-click on row 2, B's line, opens Edit directly.
    double_click(page(), LIST, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].species, "B");
    EXPECT_EQ(shown[0].value, "");
    EXPECT_EQ(shown[0].offered, 0);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must fill in a proper value"}));
    EXPECT_EQ(gval().at(1), "G(B)=<R1");

    shown.clear();
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        look(d);
        type_text(d, 1230, "C");  // Edit may name another species
        type_text(d, 1082, "0.7");
        click(d, 1);
    });
    // Row 1 is A's line. Edit stores C's yield in that same place, so the line's position is kept.
    choose(page(), LIST, 1);
    click(page(), 1039);
    EXPECT_EQ(shown.at(0).value, "2.6");
    EXPECT_EQ(gval().at(0), "G(C)=0.7");
    EXPECT_FALSE(enabled(page(), 1039));
}

TEST_F(PrimaryYieldsTest, RemoveAsksLineByLine) {
    answer_editor("", "0.1");
    click(page(), 1042);
    ASSERT_EQ(gval().size(), 3u);
    // Clearing the flag lets the check below prove that removal itself marks the case modified.
    CASE_FLAGS.CASE_MODIFIED = false;

    // Yes, then Cancel: only the first line goes.
    select_rows(page(), LIST, {1, 2, 3});
    answer_query(6);
    answer_query(2);
    // The list holds A, B and C. Yes removes A, and Cancel at the next query stops before B and C
    // are asked about.
    click(page(), 1070);
    EXPECT_EQ(gval(), (std::vector<std::string>{"G(B)=<R1", "G(C)=0.1"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    // No for the first, Yes to the last (a plain Yes/No/Cancel box).
    select_rows(page(), LIST, {1, 2});
    // No keeps B. The last line, C, is then asked through a plain box, which this ANSWER_YES
    // answers.
    answer_query(7);
    responder.answer_box(ANSWER_YES);
    click(page(), 1070);
    EXPECT_EQ(gval(), (std::vector<std::string>{"G(B)=<R1"}));
    EXPECT_EQ(responder.boxes.back().text, "Do you really want to remove the Primary Yield: G(C)=0.1");

    // Yes to all at the first query takes the rest without asking.
    answer_editor("", "0.2");
    click(page(), 1042);
    answer_editor("", "0.3");
    click(page(), 1042);
    // The box count before the removal shows afterwards that Yes to all raised no further box.
    const size_t boxes = responder.boxes.size();
    select_rows(page(), LIST, {1, 2, 3});
    answer_query(10);
    click(page(), 1070);
    EXPECT_TRUE(gval().empty());
    EXPECT_EQ(responder.boxes.size(), boxes);
    // An empty list shows this placeholder entry rather than no entries at all.
    EXPECT_EQ(entries(page(), LIST).back(), "         - no Primary Yields specified -");
}

// The librarian lists only the file's G( lines; CON(A) and GA(A) are left out. A line whose
// species already has a yield is marked with '*'. Accepting them all replaces the whole set, so
// B's yield is gone afterwards.
TEST_F(PrimaryYieldsTest, TheLibrarianReplacesTheWholeSet) {
    const std::string path = write_case("yields.sta", "  g(A) = 2.7 ! file\nCON(A)=1\nG(e[-])=2.6\nGA(A)=1\n");
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(0).title, "G_Values Librarian - select file to add from");
    EXPECT_TRUE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_PRIMARY_YIELDS]);
    EXPECT_EQ(entries(lib(), LIB_LIST), (std::vector<std::string>{"*g(A) = 2.7 ! file", "G(e[-])=2.6"}));
    EXPECT_TRUE(enabled(lib(), 5));

    click(page(), 1042);  // ignored while the librarian is shown
    EXPECT_TRUE(responder.dialogs.empty());

    // Button 5 takes every listed line, hides the librarian and clears its busy flag.
    click(lib(), 5);
    EXPECT_EQ(gval(), (std::vector<std::string>{"g(A) = 2.7 ! file", "G(e[-])=2.6"}));
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_PRIMARY_YIELDS]);
    EXPECT_FALSE(lib().is_visible());
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// With no G line in the file, the list holds only a placeholder and button 5 is disabled. Button 2
// then closes without touching the two yields or the modified flag.
TEST_F(PrimaryYieldsTest, AFileWithoutYieldsOffersNoAcceptAll) {
    responder.answer_file(write_case("none.sta", "CON(A)=1\n"));
    click(page(), 1071);
    EXPECT_EQ(entries(lib(), LIB_LIST), (std::vector<std::string>{" - no Primary Yields specified -"}));
    EXPECT_FALSE(enabled(lib(), 5));
    click(lib(), 2);
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_PRIMARY_YIELDS]);
    EXPECT_EQ(gval().size(), 2u);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

// The page's buttons call the SAVEPARAM hook once each, with the Irradiation tab position, before
// the editor opens. A double-click on the list opens the editor without calling it. Each editor
// here is cancelled, so the case stays unmodified.
TEST_F(PrimaryYieldsTest, ButtonsSaveTheIrradiationFieldsFirstButADoubleClickDoesNot) {
    int saved = 0;
    // The replacement hook only checks the tab it is given, sets newtab to that same tab and
    // counts the calls.
    HOOKS.SAVEPARAM = [&](int tab, int& newtab) {
        EXPECT_EQ(tab, WINDOW_STATE.TAB_POSITIONS[TAB_IRRADIATION]);
        newtab = tab;
        ++saved;
    };
    responder.answer_dialog(EDITOR, [](Dialog& d) { click(d, 2); });
    double_click(page(), LIST, 1);
    EXPECT_EQ(saved, 0);
    responder.answer_dialog(EDITOR, [](Dialog& d) { click(d, 2); });
    click(page(), 1039);
    responder.answer_dialog(EDITOR, [](Dialog& d) { click(d, 2); });
    click(page(), 1042);
    EXPECT_EQ(saved, 2);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
