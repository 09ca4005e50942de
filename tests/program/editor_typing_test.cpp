// The entry editors typed into as a person does: real key presses reach the
// widget that has the keyboard focus, Tab moves it, Enter is OK. Every time
// an editor opens, the focus is in the field the user types first.
#include <string>
#include <vector>

#include <QTest>

#include "casedata/fixed_text.h"
#include "keyboard.h"
#include "program_fixture.h"
#include "shell/shell_state.h"

namespace velkaspor::testing {
namespace {

// A case whose species A, B and C are each named by a reaction.
constexpr const char* CASE =
    "$Identification\n typed entries\n$Chemical reactions\nRE1:A=B;A=1.0E-2\nRE2:B=C;A=1.0E-3\n"
    "$Concentrations\nCON(A)=1.0E-3\n$Integration\nTEND=10\n$Graphics\nPE1: A\n$End data\n";

struct Typing {
    TabPosition tab;
    int page, list, editor;
    int first_field;                  // where the focus is when the editor opens
    int second_field;                 // where one Tab takes it
    std::vector<std::string> keys;    // what is typed at each opening
    std::vector<std::string> added;   // a text of the entry each adds
};

void PrintTo(const Typing& c, std::ostream* os) { *os << "editor " << c.editor; }

class EditorTyping : public ProgramFixture, public ::testing::WithParamInterface<Typing> {};

// Regression: the second opening left the focus on the OK button that ended
// the first, and a Tab stopped on each arrow of the number's up-down: the
// typed entry went nowhere and Enter said "Nothing added".
TEST_P(EditorTyping, EachOpeningStartsInTheFirstFieldAndTabGoesFromFieldToField) {
    const Typing& c = GetParam();
    ASSERT_TRUE(start({write_case("typed.vkc", CASE)}));
    Dialog& page = show_page(c.tab);
    for (size_t run = 0; run < c.keys.size(); ++run) {
        SCOPED_TRACE("opening " + std::to_string(run + 1));
        const int before = page.get_int(c.list, Index::Count).value_or(0);
        responder.answer_dialog(c.editor, [&](Dialog& d) {
            shown_by_window_manager(d);
            EXPECT_EQ(focused(), d.control(c.first_field));
            QTest::keyClick(focused(), Qt::Key_Tab);
            EXPECT_EQ(focused(), d.control(c.second_field));
            QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focused(), d.control(c.first_field));
            type_as_user(c.keys[run]);
        });
        click(page, 1042);
        settle();
        for (const BoxRequest& b : responder.boxes) ADD_FAILURE() << b.text;
        responder.boxes.clear();
        ASSERT_EQ(page.get_int(c.list, Index::Count).value_or(0), before + 1);
        bool found = false;
        for (int n = 1; n <= before + 1; ++n)
            found = found || page.get_text(c.list, n).value_or("").find(c.added[run]) != std::string::npos;
        EXPECT_TRUE(found) << c.added[run] << " is not in the list";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, EditorTyping,
    ::testing::Values(
        // The reaction's number is typed first (a free one is offered), then
        // the equation and its A.
        Typing{TAB_REACTIONS, 105, 1012, 113, 1080, 1074, {"\tA=C\t2.0\n", "\tC=A\t3.0\n"}, {"A=C", "C=A"}},
        Typing{TAB_CONCENTRATIONS, 109, 1017, 115, 1083, 1073, {"B\t1.0E-4\n", "C\t2.0E-4\n"}, {"B", "C"}},
        Typing{TAB_GRAPHICS_SETUP, 143, 1063, 119, 1106, 1063, {"\tA+B\n", "\tB+C\n"}, {"A+B", "B+C"}}),
    [](const ::testing::TestParamInfo<Typing>& info) { return "Editor" + std::to_string(info.param.editor); });

// The Up and Down keys of a number field step its up-down, whose arrows Tab
// passes by: a free reaction number is chosen from the keyboard.
class NumberKeys : public ProgramFixture {};

TEST_F(NumberKeys, UpAndDownInTheNumberFieldStepItsUpDown) {
    ASSERT_TRUE(start({write_case("typed.vkc", CASE)}));
    Dialog& page = show_page(TAB_REACTIONS);
    std::vector<std::string> numbers;
    responder.answer_dialog(113, [&](Dialog& d) {
        shown_by_window_manager(d);
        ASSERT_EQ(focused(), d.control(1080));
        numbers.push_back(d.get_text(1080).value_or(""));
        QTest::keyClick(focused(), Qt::Key_Up);
        numbers.push_back(d.get_text(1080).value_or(""));
        QTest::keyClick(focused(), Qt::Key_Down);
        numbers.push_back(d.get_text(1080).value_or(""));
        click(d, 2);
    });
    click(page, 1042);
    settle();
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(trim(numbers[0]), "3");  // the first free number
    EXPECT_EQ(trim(numbers[1]), "4");
    EXPECT_EQ(trim(numbers[2]), "3");
}

// Fault guarded: the Text Editor of Edit text could not be left with OK from
// the keyboard: Tab put a tab into the text and OK had no key.
TEST_F(NumberKeys, TheTextEditorIsLeftWithOkByKeys) {
    constexpr int SHOW_ORIGINAL_CASE = 30008, EDIT_TEXT = 1039, TEXT_EDITOR = 120, TEXT_FIELD = 1086, OK = 1;
    const std::string c = write_case("typed.vkc", CASE);
    ASSERT_TRUE(start({c}));
    SETTINGS.MY_EDITOR = 1;  // the internal editor
    click(main_window(), SHOW_ORIGINAL_CASE);
    settle();
    std::string edited;
    responder.answer_dialog(TEXT_EDITOR, [&](Dialog& d) {
        shown_by_window_manager(d);
        d.control(TEXT_FIELD)->setFocus();
        QTest::keyClicks(focused(), "* typed");
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Tab);
        EXPECT_EQ(focused(), d.control(OK));
        edited = d.get_text(TEXT_FIELD).value_or("");
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    click(main_window(), EDIT_TEXT);
    settle();
    EXPECT_EQ(edited.find('\t'), std::string::npos);
    EXPECT_EQ(main_window().get_text(1006).value_or(""), (folder / "typed_edited.vkc").string());
    EXPECT_NE(read_file(folder / "typed_edited.vkc").find("* typed"), std::string::npos);
}

}  // namespace
}  // namespace velkaspor::testing
