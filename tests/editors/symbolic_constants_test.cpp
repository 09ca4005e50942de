// The Symbolic Constants page as a user works it: the editor's checks, Edit
// of value and comment, the removal queries, Sort, the reselection after a
// refresh, and the librarian.
#include <sstream>

#include <gtest/gtest.h>

#include "editors/symbolic_constants.h"
#include "named_blocks_fixture.h"
#include "platform/timers.h"

namespace velkaspor {
namespace {

constexpr int PAGE = 141, LIST = 1121, EDITOR = 150, NAME = 1121, VALUE = 1185, COMMENT = 1079;
constexpr int LIBRARIAN = 169, LIB_LIST = 1412;

class SymbolicTest : public testing::NamedBlocksFixture {
protected:
    Dialog& page() { return DLG(PAGE); }
    Dialog& lib() { return DLG(LIBRARIAN); }
    std::vector<std::string> symb() const {
        std::vector<std::string> v;
        for (int i = 1; i <= CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS; ++i) {
            std::ostringstream s;
            s << CASE_ARRAYS.SYMB_NAMES(i) << "=" << CASE_ARRAYS.SYMB_VALUES(i) << "!" << UI_CASE_ARRAYS.SYMB_COMMENTS(i);
            v.push_back(s.str());
        }
        return v;
    }
    void answer_query(int button) {
        responder.answer_dialog(163, [button](Dialog& d) { click(d, button); });
    }
};

TEST_F(SymbolicTest, AddChecksNameAndValueInTurn) {
    answer(EDITOR, {{VALUE, "1"}});                        // no name
    answer(EDITOR, {{NAME, "1x"}});                        // bad syntax
    answer(EDITOR, {{NAME, "k2"}, {VALUE, ""}});           // no value
    answer(EDITOR, {{VALUE, "abc"}});                      // no number
    answer(EDITOR, {{NAME, "K1"}, {VALUE, "3"}});          // taken: fields cleared
    answer(EDITOR, {{NAME, "k1 x"}, {VALUE, "1.5E-3"}});   // two words: "#k1 x" reads back as k1
    answer(EDITOR, {{NAME, "k1"}, {VALUE, "1.5E-3"}, {COMMENT, "lower case"}});
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must specify a symbolic constant",
                                                    "Illegal syntax for symbolic constant name: 1x",
                                                    "You must specify a value", "You must specify a proper real value",
                                                    "We already have a Symbolic Constant with this name",
                                                    "Illegal syntax for symbolic constant name: k1 x"}));
    EXPECT_EQ(DLG(EDITOR).title(), "Add a new Symbolic Constant");
    EXPECT_EQ(symb(), (std::vector<std::string>{"K1=2!first", "b=1!", "k1=0.0015!lower case"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
    EXPECT_EQ(entries(page(), LIST).size(), 3u);

    responder.boxes.clear();
    answer(EDITOR, {});
    click(page(), 1042);
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Nothing is added"}));
}

TEST_F(SymbolicTest, EditChangesValueAndCommentAndSelectsTheConstantAgain) {
    std::string name, value;
    bool name_enabled = true;
    responder.answer_dialog(EDITOR, [&](Dialog& d) {
        name = d.get_text(NAME).value_or("");
        value = d.get_text(VALUE).value_or("");
        name_enabled = d.get_flag(NAME, Index::Enabled).value_or(true);
        type_text(d, VALUE, "");
        click(d, 1);
    });
    answer(EDITOR, {{VALUE, "x"}});
    answer(EDITOR, {{VALUE, "4.5"}, {COMMENT, std::string(90, 'c')}});
    show_tab(TAB_SYMBOLIC);
    double_click(page(), LIST, 1);
    EXPECT_EQ(name, "K1");
    EXPECT_EQ(value, "2.0E+00");
    EXPECT_FALSE(name_enabled);
    EXPECT_EQ(DLG(EDITOR).title(), "Edit Symbolic Constant");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"You must enter a value or Cancel",
                                                    "You must specify a proper real value"}));
    EXPECT_EQ(symb().front(), "K1=4.5!" + std::string(90, 'c'));  // the comment whole
    EXPECT_EQ(SYMB_PAGE.SYMB_EDIT_LINE, 1);
    fire_pending_timers();
    EXPECT_EQ(page().selected_entries(LIST), (std::vector<int>{1}));
}

TEST_F(SymbolicTest, RemoveAsksForEveryConstantWithYesToAll) {
    answer(EDITOR, {{NAME, "c"}, {VALUE, "3"}});
    click(page(), 1042);
    // Yes, No, then Cancel: only the first goes.
    select_rows(page(), LIST, {1, 2, 3});
    answer_query(6);
    answer_query(7);
    answer_query(2);
    click(page(), 1070);
    EXPECT_EQ(symb(), (std::vector<std::string>{"b=1!", "c=3!"}));
    // The last one is asked with Yes to all too, which takes the rest.
    select_rows(page(), LIST, {1, 2});
    answer_query(10);
    click(page(), 1070);
    EXPECT_TRUE(symb().empty());
    EXPECT_FALSE(UI_CASE_ARRAYS.SYMB_COMMENTS.allocated());
    EXPECT_EQ(entries(page(), LIST), (std::vector<std::string>{"- no symbolic constants -"}));
    EXPECT_EQ(SYMB_PAGE.SYMB_EDIT_LINE, 0);
    // The placeholder is no constant.
    const size_t runs = responder.dialogs.size();
    choose(page(), LIST, 1);
    click(page(), 1039);
    click(page(), 1070);
    EXPECT_EQ(responder.dialogs.size(), runs);
}

TEST_F(SymbolicTest, SortOrdersByCharacterCode) {
    answer(EDITOR, {{NAME, "a"}, {VALUE, "3"}});
    click(page(), 1042);
    answer(EDITOR, {{NAME, "A"}, {VALUE, "4"}});
    click(page(), 1042);
    CASE_FLAGS.CASE_MODIFIED = false;
    click(page(), 1081);
    EXPECT_EQ(symb(), (std::vector<std::string>{"A=4!", "K1=2!first", "a=3!", "b=1!"}));
    EXPECT_TRUE(CASE_FLAGS.CASE_MODIFIED);
}

TEST_F(SymbolicTest, TheLibrarianAppendsNewNamesAndReplacesMarkedOnes) {
    const std::string path =
        write_case("library.sta", "  # k1 = 2.5 ! from lab\n#K1=9\n#k2\n#bad=x\n<k7=1\n");
    responder.answer_file(path);
    click(page(), 1071);
    EXPECT_EQ(responder.files.at(0).title, "Symbolic Constants library - select file to add from");
    EXPECT_EQ(entries(lib(), LIB_LIST),
              (std::vector<std::string>{"#k1=2.5!fromlab", "\u00A4#K1=9", "#k2", "#bad=x"}));
    EXPECT_TRUE(BUSY_FLAGS.LIBRARIAN_OPEN[LIB_SYMBOLIC]);
    click(lib(), 5);
    EXPECT_FALSE(lib().is_visible());
    EXPECT_EQ(symb(), (std::vector<std::string>{"K1=9!", "b=1!", "k1=2.5!fromlab"}));
    // An entry whose value is no number is not taken, and the user is told.
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Not taken: a symbolic constant needs a name and a real value\r#bad=x"}));
}

// Regression: the librarian read a value from its first 30 characters, so a
// value written with all its digits came in as another number (1.23 for
// 1.2345678901234567890123456789E-05), and one after the 80th character of
// its entry was not read at all.
TEST_F(SymbolicTest, TheLibrarianReadsAValueWhole) {
    const std::string long_name(76, 'N');
    const std::string path = write_case(
        "library.sta", "#K=1.2345678901234567890123456789E-05\n#" + long_name + "=2.5E-3 ! far out\n");
    responder.answer_file(path);
    click(page(), 1071);
    click(lib(), 5);
    const auto value_of = [](const std::string& name) {
        for (int i = 1; i <= CASE_PARAMETERS.N_SYMBOLIC_CONSTANTS; ++i)
            if (CASE_ARRAYS.SYMB_NAMES(i) == name) return CASE_ARRAYS.SYMB_VALUES(i);
        return -1.0;
    };
    EXPECT_EQ(value_of("K"), 1.2345678901234567890123456789E-05);
    EXPECT_EQ(value_of(long_name), 2.5E-3);
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velkaspor
