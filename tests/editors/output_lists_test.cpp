// The Output Control page's three lists as a user works them: Select in the
// species picker, Remove, Show none and the Print all / Print none toggles,
// with the page refilled by the real page refresh after every change.
#include <gtest/gtest.h>

#include "editors/output_lists.h"
#include "editors_fixture.h"
#include "shell/page_refresh_steps.h"

namespace velkaspor {
namespace {

// The page, the species picker and the picker's list; the same picker dialog serves all three
// Select buttons, so pick() must be called before each Select click it is meant to answer.
constexpr int PAGE = 117, PICKER = 132, PICKER_LIST = 1160;
// Each list comes with its Select and Remove buttons; SHOW_NONE belongs to the derivative list,
// while PRINT_ALL and RP_PRINT_ALL toggle the printed species and the printed refreshable
// parameters between all and none.
constexpr int DERIV = 1073, DERIV_SELECT = 1131, DERIV_REMOVE = 1133, SHOW_NONE = 1132;
constexpr int PRINTED = 1125, PRINTED_SELECT = 1130, PRINTED_REMOVE = 1135, PRINT_ALL = 1134;
constexpr int RP = 1126, RP_SELECT = 1136, RP_REMOVE = 1138, RP_PRINT_ALL = 1137;

class OutputListsTest : public testing::EditorsFixture {
protected:
    // The base SetUp has already loaded the case and zeroed refreshes. This SetUp then replaces
    // its hook, so every refresh an editor asks for refills this page and is counted. The page is
    // filled once here, so the lists and headings show the loaded case before any click.
    void SetUp() override {
        EditorsFixture::SetUp();
        HOOKS.SHOW_PARAMETERS = [this] {
            ++refreshes;
            show_output_control_lists();
        };
        show_output_control_lists();
    }
    Dialog& page() { return DLG(PAGE); }
    // Answers the next picker: records what it offers, picks rows, then OK
    // (or Cancel).
    void pick(std::vector<int> rows, bool ok = true) {
        // The picker runs only when a Select is clicked, after pick() has returned, so rows and ok
        // are captured by value; what it offers and its title are kept for checks after the click.
        responder.answer_dialog(PICKER, [this, rows, ok](Dialog& d) {
            offered = entries(d, PICKER_LIST);
            picker_title = d.title();
            select_rows(d, PICKER_LIST, rows);
            click(d, ok ? 1 : 2);
        });
    }
    // A control with no text gives "?", so a missing heading fails the comparison instead of
    // matching an empty string.
    std::string text(int id) { return page().get_text(id).value_or("?"); }
    std::vector<std::string> deriv() const { return testing::block(CASE_ARRAYS.DERIV_LINES, CASE_PARAMETERS.N_DERIVATIVE); }
    std::vector<std::string> printed() const {
        return testing::block(CASE_ARRAYS.PRINTONLY_LINES, CASE_PARAMETERS.N_PRINTONLY);
    }

    std::vector<std::string> offered;
    std::string picker_title;
};

// count is a reference to the live case parameter, so each check reads the value the click left. A
// count of -1 stands for all and 0 for none.
TEST_F(OutputListsTest, PrintAllTogglesWithNone) {
    struct Toggle {
        int button, heading;
        int& count;
        std::string all, none;
    };
    // Each toggle starts at all with the caption "Print none". The first click gives 0, the "Print
    // no ..." heading and the caption "Print all"; the second click returns to -1.
    for (const Toggle& t : {Toggle{PRINT_ALL, 1159, CASE_PARAMETERS.N_PRINTONLY, "Print all species", "Print no species"},
                            Toggle{RP_PRINT_ALL, 1160, CASE_PARAMETERS.N_PRINTONLY_RP,
                                   "Print all refreshable parameters", "Print no refreshable parameters"}}) {
        EXPECT_EQ(text(t.heading), t.all);
        EXPECT_EQ(page().get_text(t.button, Index::Title), "Print none");
        click(page(), t.button);
        EXPECT_EQ(t.count, 0);
        EXPECT_EQ(text(t.heading), t.none);
        EXPECT_EQ(page().get_text(t.button, Index::Title), "Print all");
        click(page(), t.button);
        EXPECT_EQ(t.count, -1);
        EXPECT_EQ(text(t.heading), t.all);
    }
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(OutputListsTest, SelectAddsNewSpeciesInPickerOrderOnce) {
    pick({2, 4});
    click(page(), DERIV_SELECT);
    EXPECT_EQ(picker_title, "Select species for derivatives to show");
    // Without a heat balance the temperature is not offered.
    EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(deriv(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(text(1158), "Show derivatives of");
    EXPECT_TRUE(page().get_flag(SHOW_NONE, Index::Visible).value_or(false));
    EXPECT_EQ(entries(page(), DERIV), deriv());

    // The second pick needs a third row, so the picker offers the held species again. Rows 1 to 3
    // are A, B and C; B is already held, so only A and C are appended, in picker order.
    pick({1, 2, 3});
    click(page(), DERIV_SELECT);
    EXPECT_EQ(deriv(), (std::vector<std::string>{"B", "D", "A", "C"}));

    // With a heat balance the picker adds TEMP after the four species, as row 5.
    CASE_PARAMETERS.REACTION_HEAT = true;
    pick({5});
    click(page(), PRINTED_SELECT);
    EXPECT_EQ(picker_title, "Select species to print");
    EXPECT_EQ(offered.back(), "TEMP");
    EXPECT_EQ(printed(), (std::vector<std::string>{"TEMP"}));
    EXPECT_EQ(text(1159), "Print only these species");
    EXPECT_EQ(page().get_text(PRINT_ALL, Index::Title), "Print none");
}

TEST_F(OutputListsTest, PrintNoneThenSelectStartsAnEmptyList) {
    pick({1, 2, 3});
    click(page(), PRINTED_SELECT);
    // After Print none the count is 0, so the next Select appends to an empty list rather than to
    // all: picking D gives just D.
    click(page(), PRINT_ALL);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, 0);
    EXPECT_EQ(text(1159), "Print no species");
    EXPECT_TRUE(entries(page(), PRINTED).empty());
    pick({4});
    click(page(), PRINTED_SELECT);
    EXPECT_EQ(printed(), (std::vector<std::string>{"D"}));
}

TEST_F(OutputListsTest, OkWithNothingChosenAndCancel) {
    // Cancel changes nothing, not even the modified mark.
    pick({1}, false);
    click(page(), PRINTED_SELECT);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, -1);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(refreshes, 0);

    // OK with no rows leaves the printed species at -1 (all) but sets the refreshable parameters
    // to 0 (none); either way the case is marked modified, unlike Cancel.
    pick({});
    click(page(), PRINTED_SELECT);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, -1);
    EXPECT_EQ(text(1159), "Print all species");
    pick({});
    click(page(), RP_SELECT);
    EXPECT_EQ(picker_title, "Select refreshable parameters to print");
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY_RP, 0);
    EXPECT_EQ(text(1160), "Print no refreshable parameters");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(OutputListsTest, RefreshableParametersAreStoredWithTheirMark) {
    // The case's only refreshable parameter, R1, is offered and stored with its "<" mark.
    pick({1});
    click(page(), RP_SELECT);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), "<R1");
    for (const std::string& o : offered) EXPECT_EQ(o.substr(0, 1), "<");
    EXPECT_EQ(testing::block(CASE_ARRAYS.PRINTONLY_RP_LINES, CASE_PARAMETERS.N_PRINTONLY_RP),
              (std::vector<std::string>{"<R1"}));
    EXPECT_EQ(text(1160), "Print only these refreshable parameters");
}

TEST_F(OutputListsTest, RemoveFollowsTheSelectionAndEmptiesToNone) {
    pick({1, 2, 3});
    click(page(), DERIV_SELECT);
    pick({1, 2});
    click(page(), PRINTED_SELECT);
    CASE_FLAGS.CASE_MODIFIED = false;

    // A mere selection enables Remove; it changes nothing the case file holds,
    // so it leaves the case unmarked (a look at a list asked to be saved).
    for (const auto& [list, remove] : {std::pair{DERIV, DERIV_REMOVE}, std::pair{PRINTED, PRINTED_REMOVE}}) {
        EXPECT_FALSE(enabled(page(), remove));
        select_rows(page(), list, {1});
        EXPECT_TRUE(enabled(page(), remove));
        select_rows(page(), list, {});
        EXPECT_FALSE(enabled(page(), remove));
    }
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    // Rows 1 and 3 of A, B, C leave B. The refresh that follows leaves no row selected, so Remove
    // is disabled again.
    select_rows(page(), DERIV, {1, 3});
    click(page(), DERIV_REMOVE);
    EXPECT_EQ(deriv(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(enabled(page(), DERIV_REMOVE));
    select_rows(page(), DERIV, {1});
    // Removing the last entry gives 0 rather than -1: the heading reads "Show no derivative
    // tables" and Show none is hidden.
    click(page(), DERIV_REMOVE);
    EXPECT_EQ(CASE_PARAMETERS.N_DERIVATIVE, 0);
    EXPECT_EQ(text(1158), "Show no derivative tables");
    EXPECT_FALSE(page().get_flag(SHOW_NONE, Index::Visible).value_or(true));

    // Every species removed from the printed list means none, not all.
    select_rows(page(), PRINTED, {1, 2});
    click(page(), PRINTED_REMOVE);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, 0);
    EXPECT_EQ(text(1159), "Print no species");
}

TEST_F(OutputListsTest, ShowNoneEndsTheDerivativeTables) {
    pick({1, 2});
    click(page(), DERIV_SELECT);
    click(page(), SHOW_NONE);
    EXPECT_EQ(CASE_PARAMETERS.N_DERIVATIVE, 0);
    EXPECT_TRUE(entries(page(), DERIV).empty());
    EXPECT_EQ(text(1158), "Show no derivative tables");
}

TEST_F(OutputListsTest, NothingChangesWhileARunIsActive) {
    // While a run is active no button opens the picker or changes a count, and clearing a
    // selection does not mark the case; TearDown resets the flag.
    RUN_ACTIVE = true;
    const size_t runs = responder.dialogs.size();
    for (int id : {DERIV_SELECT, PRINTED_SELECT, RP_SELECT, SHOW_NONE, PRINT_ALL, RP_PRINT_ALL}) click(page(), id);
    select_rows(page(), RP, {});
    EXPECT_EQ(responder.dialogs.size(), runs);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY, -1);
    EXPECT_EQ(CASE_PARAMETERS.N_PRINTONLY_RP, -1);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
