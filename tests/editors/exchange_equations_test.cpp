// The Exchange Equations page as a user works it: the lines the editor
// builds and takes apart, Remove, Sort, the formula pane and the librarian's
// Add and Replace.
#include <gtest/gtest.h>

#include "editors/exchange_equations.h"
#include "named_blocks_fixture.h"
#include "platform/timers.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 142, LIST = 1120, EDITOR = 149, SPECIES = 1083, EXPRESSION = 1186, COMMENT = 1079;
constexpr int LIBRARIAN = 166, LIB_LIST = 1285;

class ExchangeTest : public testing::NamedBlocksFixture {
protected:
    Dialog& page() { return DLG(PAGE); }
    Dialog& lib() { return DLG(LIBRARIAN); }
    std::vector<std::string> exch() const {
        return names(UI_CASE_ARRAYS.EXCH_LINES, CASE_PARAMETERS.N_EXCHANGE_EQUATIONS);
    }
    void add(const std::string& species, const std::string& expression, const std::string& comment = "") {
        answer(EDITOR, {{SPECIES, species}, {EXPRESSION, expression}, {COMMENT, comment}});
        click(page(), 1042);
    }
};

TEST_F(ExchangeTest, AddBuildsTheLineAndEditTakesItApart) {
    add("OH2", "k1*OH", "  loss");
    add("X", "1");
    add("", "1");
    EXPECT_EQ(exch(), (std::vector<std::string>{"d(OH)/dt=k1*A   !   loss", "d(OH2)/dt=k1*OH   !   loss", "d(X)/dt=1"}));
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is added"}));
    EXPECT_EQ(DLG(EDITOR).title(), "Add a new Exchange Equation");
    EXPECT_TRUE(enabled(page(), 1074));

    std::vector<std::string> shown;
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        for (int id : {SPECIES, EXPRESSION, COMMENT}) shown.push_back(d.get_text(id).value_or("?"));
        click(d, 1);
    });
    show_tab(TAB_EXCHANGE);
    double_click(page(), LIST, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"OH", "k1*A   ", "   loss"}));
    EXPECT_EQ(DLG(EDITOR).title(), "Exchange Equation Editor");
    EXPECT_EQ(exch().front(), "d(OH)/dt=k1*A   !   loss");
    // The timer draws the pane and selects the line again.
    drawn.clear();
    fire_pending_timers();
    EXPECT_EQ(drawn, (std::vector<std::string>{"142:1016:d(OH)/dt=k1*A   !   loss"}));
    EXPECT_EQ(page().selected_entries(LIST), (std::vector<int>{1}));
    EXPECT_EQ(EXCH_PAGE.EXCH_EDIT_LINE, 0);
}

// Regression: a species name a run cannot read ("2OH", "O H+-") was stored,
// and every run refused the line.
TEST_F(ExchangeTest, ASpeciesNameARunCannotReadIsRefusedAndTheEditorRunsAgain) {
    for (const char* bad : {"2OH", "OH+-", "OH)x"}) {
        responder.boxes.clear();
        answer(EDITOR, {{SPECIES, bad}, {EXPRESSION, "1"}});
        answer(EDITOR, {{SPECIES, "Fe(OH)2"}});  // the editor again: the name put right
        click(page(), 1042);
        EXPECT_EQ(warnings(), (std::vector<std::string>{std::string("Illegal syntax for the species name: ") + bad}));
        EXPECT_EQ(exch().back(), "d(Fe(OH)2)/dt=1");
        UI_CASE_ARRAYS.EXCH_LINES.resize_keep(--CASE_PARAMETERS.N_EXCHANGE_EQUATIONS);
    }
    // Edit alike; a blank inside a name, which a run drops, joining the
    // name up, is refused too (it was stored and read back as OH).
    responder.boxes.clear();
    answer(EDITOR, {{SPECIES, "1X"}});
    answer(EDITOR, {{SPECIES, "O H"}});
    answer(EDITOR, {{SPECIES, "OH2"}});
    double_click(page(), LIST, 1);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Illegal syntax for the species name: 1X",
                                                    "Exchange Species \"O H\": a name holds no blank and no \"!\""}));
    EXPECT_EQ(exch().front(), "d(OH2)/dt=k1*A   !   loss");
}

TEST_F(ExchangeTest, EditRemovesALineOfIllegalFormOnlyWhenAskedAndKeepsOneItCannotRebuild) {
    // A blank species would give a line that its next Edit removes.
    answer(EDITOR, {{SPECIES, ""}});
    double_click(page(), LIST, 1);
    EXPECT_EQ(exch().size(), 1u);
    UI_CASE_ARRAYS.EXCH_LINES(1) = "dOH/dt=1";
    // The line goes only when the user says so.
    responder.answer_box(ANSWER_NO);
    double_click(page(), LIST, 1);
    EXPECT_EQ(exch().size(), 1u);
    responder.answer_box(ANSWER_YES);
    double_click(page(), LIST, 1);
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Nothing is changed: an exchange equation needs a species and an expression"}));
    EXPECT_TRUE(exch().empty());
    EXPECT_EQ(entries(page(), LIST), (std::vector<std::string>{"- no exchange equations -"}));
    // The placeholder draws an empty formula and is no equation.
    const size_t runs = responder.dialogs.size();
    choose(page(), LIST, 1);
    EXPECT_EQ(drawn.back(), "142:1016: ");
    click(page(), 1039);
    click(page(), 1070);
    EXPECT_EQ(responder.dialogs.size(), runs);
}

TEST_F(ExchangeTest, SortAndRemove) {
    for (const char* s : {"b", "B", "O"}) add(s, "1");
    click(page(), 1081);
    EXPECT_EQ(exch(), (std::vector<std::string>{"d(B)/dt=1", "d(O)/dt=1", "d(OH)/dt=k1*A   !   loss", "d(b)/dt=1"}));

    select_rows(page(), LIST, {1, 3});
    responder.answer_box(ANSWER_NO);
    click(page(), 1070);
    EXPECT_EQ(exch().size(), 4u);
    responder.answer_box(ANSWER_YES);
    click(page(), 1070);
    EXPECT_EQ(responder.boxes.back().text, "Do you really want to remove the selected Exchange Equation(s)");
    EXPECT_EQ(exch(), (std::vector<std::string>{"d(O)/dt=1", "d(b)/dt=1"}));
    EXPECT_FALSE(enabled(page(), 1074));
}

TEST_F(ExchangeTest, TheLibrarianAddsOrReplacesBySpecies) {
    add("X", "1");
    add("Y", "2");
    const std::string path = write_case(
        "library.sta", "$Exchange\n  d( Y )/dt = 5 ! new Y\nD(OH)/DT = 2*k3\nd(X)/dt=7\nd(Z)/dt=3\nd(W)\n");
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(0).title, "Exchange Equations library - select file to add from");
    // Heads differ in letter case: D(OH)/DT is not the case's d(OH)/dt.
    EXPECT_EQ(entries(lib(), LIB_LIST),
              (std::vector<std::string>{"\u00A4 d( Y )/dt = 5 ! new Y", "   D(OH)/DT = 2*k3", "\u00A4 d(X)/dt=7",
                                        "   d(Z)/dt=3", "   d(W)"}));
    EXPECT_TRUE(enabled(lib(), 7));
    EXPECT_TRUE(enabled(lib(), 1288));
    EXPECT_FALSE(enabled(lib(), 1042));
    select_rows(lib(), LIB_LIST, {3});
    EXPECT_FALSE(enabled(lib(), 1042));
    EXPECT_TRUE(enabled(lib(), 1287));

    // The page is frozen while the librarian is shown.
    const size_t runs = responder.dialogs.size();
    click(page(), 1042);
    EXPECT_EQ(responder.dialogs.size(), runs);

    // Replace all frees the slots of X (2) and Y (3); in list order each
    // marked entry takes the first free slot, so Y's line stands in 2.
    click(lib(), 1288);
    EXPECT_FALSE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_EXCHANGE]);
    EXPECT_EQ(exch(), (std::vector<std::string>{"d(OH)/dt=k1*A   !   loss", "d( Y )/dt = 5 ! new Y", "d(X)/dt=7"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);

    // Add all appends every entry with "=", marked or not.
    responder.answer_file(path);
    click(page(), 1071);
    click(lib(), 7);
    EXPECT_EQ(exch().size(), 7u);
    EXPECT_EQ(exch().back(), "d(Z)/dt=3");
}

}  // namespace
}  // namespace velkaspor
