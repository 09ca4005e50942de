// The Reactions Editor dialog driven from the Reaction System page: the
// rejections that run it again, the edit and disable of a listed reaction,
// the free-number spin and the live check of the value fields.
#include "reaction_page_fixture.h"

#include "casedata/case_arrays.h"
#include "casemodel/ui_case_arrays.h"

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

// Rate tables headed by HEADERS, each with no entries.
void set_tables(const std::vector<std::string>& headers) {
    const int n = static_cast<int>(headers.size());
    CASE_ARRAYS.TABLE_LINES.allocate(1, std::max(n, 1));
    UI_CASE_ARRAYS.TABLE_START.allocate(1, std::max(n, 1));
    UI_CASE_ARRAYS.TABLE_NENTRIES.allocate(1, std::max(n, 1));
    for (int j = 1; j <= n; ++j) {
        CASE_ARRAYS.TABLE_LINES(j) = headers[static_cast<size_t>(j - 1)];
        UI_CASE_ARRAYS.TABLE_START(j) = j;
        UI_CASE_ARRAYS.TABLE_NENTRIES(j) = 0;
    }
    UI_CASE_ARRAYS.N_TABLES = n;
}

// Fault guarded: "TABLE" typed into A was refused as no number (and warned
// about while typed), so a reaction could not be given its rate table in
// the program; a line with "A=TABLE" came back as "A=table".
TEST_F(ReactionPage, ARateTableIsChosenByUseTableOrByTypingTable) {
    struct Case {
        const char* name;
        std::string line;  // the listed reaction, edited; blank: added as Re7
        const char* a;     // typed into A (nullptr: left as opened)
        bool tick;         // "Use table" ticked
        std::string stored;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"edit, TABLE typed", "Re3:A=B;A=1.0", "TABLE", false, "Re3:A=B;A=TABLE", nullptr},
        {"edit, opened with TABLE", "Re3:A=B;A=TABLE,Q=-5.0E4", nullptr, false, "Re3:A=B;A=TABLE,Q=-5.0E4", nullptr},
        {"edit, box ticked", "Re3:A=B;A=1.0", nullptr, true, "Re3:A=B;A=table", nullptr},
        {"add, table typed", "", "table", false, "Re7:C=D;A=table", nullptr},
        {"add, box ticked", "", "", true, "Re7:C=D;A=table", nullptr},
        {"edit, no table", "Re5:A=B;A=1.0", " Table ", false, "Re5:A=B;A=1.0", "There is no table available for RE5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool add = c.line.empty();
        // The listed reaction stands in the slot of its number.
        const size_t slot = add ? 6 : static_cast<size_t>(std::stoi(c.line.substr(2)) - 1);
        std::vector<std::string> lines(7);
        if (!add) lines[slot] = c.line;
        set_case(lines);
        set_tables({"TABLE TEMP Re3", "TABLE TEMP Re7"});
        responder.boxes.clear();
        responder.answer_dialog(113, [&c, add](Dialog& d) {
            if (add) {
                type_text(d, 1080, "7");
                type_text(d, 1074, "C=D");
            }
            if (c.a) type_text(d, 1075, c.a);
            if (c.tick) click(d, 1235);
            click(d, 1);
        });
        if (c.warning) responder.answer_dialog(113, [](Dialog& d) { click(d, 2); });
        if (add) {
            click(page(), BUTTON_ADD);
        } else {
            choose(page(), REACTION_LIST, 1);
            click(page(), BUTTON_EDIT);
        }
        std::vector<std::string> said;
        for (const BoxRequest& b : responder.boxes) said.push_back(b.text);
        EXPECT_EQ(said, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_EQ(slot_lines()[slot], c.stored);
    }
    set_tables({});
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
        type_text(d, 1075, "Tab");  // "TABLE" being typed
        click(d, 2);
    });
    click(page(), BUTTON_ADD);
    ASSERT_GE(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Comma is illegal");
    EXPECT_EQ(responder.boxes.size(), 1u);  // "<K" and "Tab" are not checked
}

}  // namespace
}  // namespace velkaspor::testing
