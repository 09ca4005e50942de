// Searching the Text Output page: the line test with its options, and the
// Find dialog with F3 and Shift+F3 as a user works them.
#include "text_viewer_fixture.h"

namespace velkaspor {
namespace {

using TextViewerSearch = testing::TextViewerFixture;

TEST(TextViewerMatching, OptionsDecideWhatCountsAsAMatch) {
    struct Case {
        const char* word;
        const char* line;
        bool whole, match_case, up;
        int pos;
    } cases[] = {
        {"abc", "xx ABC abc", false, false, false, 4},
        {"abc", "xx ABC abc", false, false, true, 8},   // up: the last occurrence
        {"abc", "xx ABC abc", false, true, false, 8},
        {"abc", "xx ABD", false, false, false, 0},
        {"OH", "OH- + H2O", true, false, false, 1},     // a minus ends a word
        {"K1", "X=K1=5", true, false, false, 3},        // so does an equals sign
        {"H2", "H2O = x", true, false, false, 0},       // part of a longer word
        {"H", "[H+] = 1", true, false, false, 0},       // a charged species keeps its signs
        {"[H+]", "2 [H+] = 1", true, false, false, 3},
        {"+", "a + b", true, false, false, 3},          // a one-character sign is its own word
        {"ab", "ab x ab", true, false, true, 6},
        {"ab", "AB x", true, true, false, 0},
        {"ab", "xab", true, false, false, 0},
    };
    for (const Case& c : cases) {
        RESULT_VIEW = ResultView{};
        RESULT_VIEW.FIND_WHOLE_WORDS = c.whole;
        RESULT_VIEW.FIND_MATCH_CASE = c.match_case;
        RESULT_VIEW.FIND_UP = c.up;
        int pos = -1;
        EXPECT_EQ(MATCHING(c.word, c.line, pos), c.pos > 0) << c.word << " in " << c.line;
        EXPECT_EQ(pos, c.pos) << c.word << " in " << c.line;
    }
}

class FindInReport : public TextViewerSearch {
protected:
    void SetUp() override {
        TextViewerSearch::SetUp();
        ASSERT_TRUE(start());
        std::string text;
        for (int i = 1; i <= 100; ++i) {
            if (i == 5) text += "a needle b\n";
            else if (i == 60) text += "needle and needle\n";
            else if (i == 90) text += "NEEDLE\n";
            else text += "line " + std::to_string(i) + "\n";
        }
        SHOW_RESULT(write_case("report.res", text), "", false, true);
    }
    // Ctrl+F, and in the Find dialog the text typed and Find Next pressed.
    void find(const std::string& text, bool match_case = false) {
        responder.answer_dialog(152, [text, match_case](Dialog& d) {
            type_text(d, 1401, text);
            if (d.get_flag(1038).value_or(false) != match_case) click(d, 1038);
            click(d, 30024);
        });
        SEARCH_RESULT(page(), 1400, Event::Click);
    }
    void f3() { SEARCH_RESULT(page(), 30024, Event::Click); }
    void shift_f3() { SEARCH_RESULT(page(), 30030, Event::Click); }
    std::pair<int, int> found() const { return {RESULT_VIEW.FOUND_LINE, RESULT_VIEW.FOUND_COLUMN}; }
};

TEST_F(FindInReport, FindNextWalksThroughTheMatchesAndWrapsAround) {
    find("needle");
    EXPECT_EQ(RESULT_VIEW.FIND_TEXT, "needle");
    EXPECT_EQ(found(), std::make_pair(5, 3));
    EXPECT_EQ(selected(), "needle");
    EXPECT_EQ(position(), 1);

    f3();
    EXPECT_EQ(found(), std::make_pair(60, 1));
    EXPECT_EQ(position(), 58);  // brought into view, two lines below the top
    EXPECT_EQ(shown().at(2), "needle and needle");
    EXPECT_EQ(selected(), "needle");
    f3();
    EXPECT_EQ(found(), std::make_pair(60, 12));
    f3();
    EXPECT_EQ(found(), std::make_pair(90, 1));
    EXPECT_EQ(selected(), "NEEDLE");
    f3();  // past the end: once more from the start
    EXPECT_EQ(found(), std::make_pair(5, 3));
    EXPECT_EQ(position(), 1);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(FindInReport, FindPreviousGoesBackOnceAndTheOptionsHold) {
    find("needle", true);
    EXPECT_TRUE(RESULT_VIEW.FIND_MATCH_CASE);
    f3();
    f3();
    EXPECT_EQ(found(), std::make_pair(60, 12));
    shift_f3();  // on the line of the start point only what lies left of it
    EXPECT_EQ(found(), std::make_pair(60, 1));
    EXPECT_FALSE(RESULT_VIEW.FIND_UP);
    shift_f3();
    EXPECT_EQ(found(), std::make_pair(5, 3));
    shift_f3();  // before the start: once more from the end; "NEEDLE" differs in case
    EXPECT_EQ(found(), std::make_pair(60, 12));
    f3();
    EXPECT_EQ(found(), std::make_pair(5, 3));  // the stored direction is down again
}

TEST_F(FindInReport, TheNextSearchStartsAtTheCaretOrOneColumnAfterTheLastMatch) {
    SHOW_RESULT(write_case("overlap.txt", "aaaaa\n"), "", false, true);
    find("aa");
    EXPECT_EQ(found(), std::make_pair(1, 1));
    // The highlight leaves the focused field's caret after the match.
    ASSERT_TRUE(field().hasFocus());
    f3();
    EXPECT_EQ(found(), std::make_pair(1, 3));
    // Without the focus the search goes on from the last match: overlapping
    // matches are found.
    field().clearFocus();
    f3();
    EXPECT_EQ(found(), std::make_pair(1, 4));
}

TEST_F(FindInReport, ATextNotFoundIsReportedAndTheViewStays) {
    move_to(page(), REPORT_SCROLL_BAR, 30);
    find("haystack");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Could not find \"haystack\"");
    EXPECT_EQ(RESULT_VIEW.FOUND_LINE, 0);
    EXPECT_EQ(position(), 30);
}

TEST_F(FindInReport, SelectedTextBecomesTheSearchTextAndNumbersShiftTheHighlight) {
    click(page(), LINE_NUMBERS_BOX);
    QTextCursor cursor(field().document());
    cursor.setPosition(static_cast<int>(field().document()->findBlockByNumber(4).position()) + 5 + 2);
    cursor.setPosition(cursor.position() + 6, QTextCursor::KeepAnchor);
    field().setTextCursor(cursor);
    std::string offered;
    responder.answer_dialog(152, [&offered](Dialog& d) {
        offered = d.get_text(1401).value_or("");
        click(d, 2);
    });
    SEARCH_RESULT(page(), 1400, Event::Click);
    EXPECT_EQ(offered, "needle");
    EXPECT_EQ(found(), std::make_pair(5, 3));
    field().clearFocus();
    f3();
    EXPECT_EQ(found(), std::make_pair(60, 1));
    EXPECT_EQ(shown().at(2), "  60 needle and needle");
    EXPECT_EQ(selected(), "needle");
}

TEST_F(FindInReport, F3WithoutASearchTextOpensTheDialogWhichWaitsForOne) {
    bool stayed_open = false;
    responder.answer_dialog(152, [&stayed_open](Dialog& d) {
        click(d, 30024);  // nothing typed yet
        stayed_open = d.is_running_modal();
        type_text(d, 1401, "needle");
        click(d, 30024);
    });
    f3();
    EXPECT_EQ(responder.dialogs, std::vector<int>{152});
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(found(), std::make_pair(5, 3));
}

TEST_F(TextViewerSearch, NothingToSearchBeforeAFileIsShown) {
    ASSERT_TRUE(start());
    SEARCH_RESULT(page(), 1400, Event::Click);
    SEARCH_RESULT(page(), 30024, Event::Click);
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_TRUE(responder.boxes.empty());
}

}  // namespace
}  // namespace velkaspor
