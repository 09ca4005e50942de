// The Refreshable Parameters page as a user works it: the editor's checks,
// the formula pane, Sort and Remove with the isotope yields that refer to
// the parameters by position, and the librarian.
#include <gtest/gtest.h>

#include "editors/refreshable_parameters.h"
#include "named_blocks_fixture.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 138, LIST = 1113, EDITOR = 151, NAME = 1083, DEF = 1186, LIBRARIAN = 170, LIB_LIST = 1413;

// Fixture case with parameters k2 then k1, defined as K1*2 and 3, and isotope yields that refer to
// them by position.
class RefreshablesTest : public testing::NamedBlocksFixture {
protected:
    Dialog& page() { return DLG(PAGE); }
    Dialog& lib() { return DLG(LIBRARIAN); }
    // Both helpers read only the first N_REFRESHABLES entries, so they follow the count as well as
    // the arrays.
    std::vector<std::string> refr() const { return names(CASE_ARRAYS.REFR_NAMES, CASE_PARAMETERS.N_REFRESHABLES); }
    std::vector<std::string> defs() const { return names(UI_CASE_ARRAYS.REFR_DEFS, CASE_PARAMETERS.N_REFRESHABLES); }
    // The parameter an isotope yield of radiation type t and species s names.
    std::string yield_ref(int t, const std::string& species) const {
        // Finds the species' 1-based index and reads RP from GIS_VALUES(t, s). A positive RP is a
        // position in REFR_NAMES, and any other RP is returned as its number, as in "-1". An
        // unknown species gives "?".
        for (int s = 1; s <= CASE_PARAMETERS.N_CHEM_SPECIES; ++s) {
            if (CASE_ARRAYS.SPECIES_NAMES(s) != species) continue;
            const int rp = CASE_ARRAYS.GIS_VALUES(t, s).RP;
            return rp > 0 ? CASE_ARRAYS.REFR_NAMES(rp) : std::to_string(rp);
        }
        return "?";
    }
};

// A single chosen row draws "<name=definition" into pane 1016. After rows 1 and 2 are selected,
// the last drawing shows row 1, k2. With no selection a single space is drawn.
TEST_F(RefreshablesTest, TheSelectionDrawsTheParameterAndSetsTheButtons) {
    EXPECT_EQ(entries(page(), LIST).size(), 2u);
    choose(page(), LIST, 2);
    EXPECT_EQ(drawn.back(), "138:1016:<k1=3");
    EXPECT_TRUE(enabled(page(), 1039));
    EXPECT_TRUE(enabled(page(), 1074));
    select_rows(page(), LIST, {1, 2});
    EXPECT_FALSE(enabled(page(), 1039));
    EXPECT_TRUE(enabled(page(), 1070));
    EXPECT_EQ(drawn.back(), "138:1016:<k2=K1*2");
    select_rows(page(), LIST, {});
    EXPECT_EQ(drawn.back(), "138:1016: ");
    EXPECT_FALSE(enabled(page(), 1074));
    // The formula timer draws the pane again while the tab is shown.
    show_tab(TAB_REFRESHABLES);
    drawn.clear();
    HOOKS.TIMERPROCR();
    EXPECT_EQ(drawn, (std::vector<std::string>{"138:1016: "}));
}

TEST_F(RefreshablesTest, AddChecksTheNameAndTheDefinitionInTurn) {
    std::vector<std::string> name_shown;
    // fields is captured by value because the answer runs after record returns. name_shown is
    // captured by reference and is read after the click.
    auto record = [&](std::vector<std::pair<int, std::string>> fields) {
        responder.answer_dialog(EDITOR, [&, fields](Dialog& d) {
            name_shown.push_back(d.get_text(NAME).value_or("?"));
            for (const auto& [field, text] : fields) type_text(d, field, text);
            click(d, 1);
        });
    };
    record({{DEF, "1"}});                      // no name
    record({{NAME, "1x"}});                    // bad syntax: the name is cleared
    record({{NAME, "k3 x"}});                  // two words: the case file would keep only "k3"
    record({{NAME, "k1"}});                    // taken: both fields cleared
    record({{NAME, "k3"}, {DEF, ""}});         // no definition
    record({{DEF, "2*k1"}});
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must specify a Refreshable Parameter",
                                                    "Illegal syntax for Refreshable Parameter name: 1x",
                                                    "Illegal syntax for Refreshable Parameter name: k3 x",
                                                    "We already have a Refreshable Parameter with this name",
                                                    "You must specify a value"}));
    // A refusal clears the name before the next showing, but a missing definition keeps it. Only
    // the sixth showing starts with k3, so the last answer types just the definition.
    EXPECT_EQ(name_shown, (std::vector<std::string>{"", "", "", "", "", "k3"}));
    EXPECT_EQ(DLG(EDITOR).title(), "Add a new Refreshable Parameter");
    // New parameters are appended after the existing ones, not sorted in.
    EXPECT_EQ(refr(), (std::vector<std::string>{"k2", "k1", "k3"}));
    EXPECT_EQ(defs().back(), "2*k1");
    EXPECT_EQ(drawn.back(), "138:1016:<k3=2*k1");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(entries(page(), LIST).size(), 3u);

    responder.boxes.clear();
    // Both fields blank with button 1, then a name with button 2: neither adds anything, and only
    // the first warns.
    answer(EDITOR, {}, 1);  // both blank
    click(page(), 1042);
    answer(EDITOR, {{NAME, "k4"}}, 2);
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is added"}));
    EXPECT_EQ(refr().size(), 3u);
}

TEST_F(RefreshablesTest, EditStoresBothFieldsButNoBlankName) {
    // A blank name would be dropped by the next Remove and break the saved case.
    answer(EDITOR, {{NAME, ""}});
    double_click(page(), LIST, 1);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is changed: a Refreshable Parameter needs a name and a definition"}));
    EXPECT_EQ(refr(), (std::vector<std::string>{"k2", "k1"}));

    std::string shown;
    responder.boxes.clear();
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        shown = d.get_text(NAME).value_or("") + "=" + d.get_text(DEF).value_or("");
        type_text(d, NAME, "k1");  // a second k1: "<k1" could then name either
        type_text(d, DEF, "7");
        click(d, 1);
    });
    // The duplicate name is refused and the dialog comes back. This answer renames to k7, and the
    // definition 7 typed before is kept.
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        type_text(d, NAME, "k7");
        click(d, 1);
    });
    double_click(page(), LIST, 1);
    EXPECT_EQ(shown, "k2=K1*2");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"We already have a Refreshable Parameter with this name"}));
    EXPECT_EQ(DLG(EDITOR).title(), "Refreshable Parameter Editor");
    EXPECT_EQ(refr(), (std::vector<std::string>{"k7", "k1"}));
    EXPECT_EQ(defs().front(), "7");
    EXPECT_EQ(drawn.back(), "138:1016:<k7=7");
    // The edited entry shows selected, with the buttons of a selection.
    EXPECT_EQ(page().selected_entries(LIST), std::vector<int>{1});
    EXPECT_TRUE(enabled(page(), 1039));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// Sort puts k1 before k2 and moves each definition with its name. The yields hold positions, so
// they are renumbered to keep naming the same parameter.
TEST_F(RefreshablesTest, SortKeepsTheIsotopeYieldsOnTheirParameters) {
    EXPECT_EQ(yield_ref(2, "A"), "k2");
    EXPECT_EQ(yield_ref(3, "B"), "k1");
    click(page(), 1081);
    EXPECT_EQ(refr(), (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(defs(), (std::vector<std::string>{"3", "K1*2"}));
    EXPECT_EQ(yield_ref(2, "A"), "k2");
    EXPECT_EQ(yield_ref(3, "B"), "k1");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(refreshes, 1);
}

// One box is shown per selected parameter. No keeps k2 and Cancel stops before k1, so nothing
// changes.
TEST_F(RefreshablesTest, RemoveAsksPerParameterAndLeavesNoYieldOnAMissingOne) {
    select_rows(page(), LIST, {1, 2});
    responder.answer_box(ANSWER_NO);
    responder.answer_box(ANSWER_CANCEL);
    click(page(), 1070);
    EXPECT_EQ(refr().size(), 2u);
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);

    // The yield on the removed k2 would otherwise name whatever parameter
    // now stands at its position.
    responder.boxes.clear();
    // Yes removes k2 and No keeps k1. A's yield on k2 gets RP -1 and is reported, while B's yield
    // follows k1 from position 2 to position 1.
    select_rows(page(), LIST, {1, 2});
    responder.answer_box(ANSWER_YES);
    responder.answer_box(ANSWER_NO);
    click(page(), 1070);
    EXPECT_EQ(responder.boxes.at(0).text, "Do you really want to remove the Refreshable Parameter: <k2");
    EXPECT_EQ(refr(), (std::vector<std::string>{"k1"}));
    EXPECT_EQ(defs(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(yield_ref(3, "B"), "k1");
    EXPECT_EQ(yield_ref(2, "A"), "-1");
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "These isotope yields referred to a removed Refreshable Parameter and are no longer "
                              "given:\rGB(A)=<k2"}));
    // With the drawn parameter removed, the pane is cleared to a space.
    EXPECT_EQ(drawn.back(), "138:1016: ");
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

// Only '<' lines are listed, with their spaces removed; one whose name already exists is marked
// with ¤. Accepting all replaces that parameter in place and appends new names in file order,
// duplicates included. The '<k8' line, which has no '=', is listed but not taken.
TEST_F(RefreshablesTest, TheLibrarianAppendsNewNamesAndReplacesMarkedOnes) {
    const std::string path =
        write_case("library.sta", "$Refreshable parameters\n<k1 = 2*k0 ! rate\n<k9=1.5\n<k8\n<k9 = 4\n#K1=1\n");
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(0).title, "Refreshable library - select file to add from");
    EXPECT_EQ(entries(lib(), LIB_LIST),
              (std::vector<std::string>{"\u00A4<k1=2*k0!rate", "<k9=1.5", "<k8", "<k9=4"}));
    EXPECT_TRUE(lib().is_visible());
    EXPECT_TRUE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REFRESHABLES]);
    // Button 4 stays disabled until something in the list is selected.
    EXPECT_FALSE(enabled(lib(), 4));

    // The page stays usable while the librarian is shown.
    answer(EDITOR, {{NAME, "k5"}, {DEF, "1"}});
    click(page(), 1042);
    EXPECT_EQ(refr().size(), 3u);

    click(lib(), 5);
    EXPECT_FALSE(lib().is_visible());
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_REFRESHABLES]);
    EXPECT_EQ(refr(), (std::vector<std::string>{"k2", "k1", "k5", "k9", "k9"}));
    EXPECT_EQ(defs(), (std::vector<std::string>{"K1*2", "2*k0!rate", "1", "1.5", "4"}));

    // A selection that becomes empty leaves Accept on; it then takes nothing.
    responder.answer_file(path);
    click(page(), 1071);
    select_rows(lib(), LIB_LIST, {2});
    select_rows(lib(), LIB_LIST, {});
    // Button 4 hides the librarian but adds no line, since the selection is empty.
    click(lib(), 4);
    EXPECT_FALSE(lib().is_visible());
    EXPECT_EQ(refr().size(), 5u);
}

// With RUN_ACTIVE set, neither button shows a dialog, and the case stays unmodified.
TEST_F(RefreshablesTest, NothingHappensWhileARunIsActive) {
    RUN_ACTIVE = true;
    click(page(), 1042);
    click(page(), 1081);
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_FALSE(CASE_FLAGS.CASE_MODIFIED);
}

}  // namespace
}  // namespace velkaspor
