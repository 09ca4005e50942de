// The Text Output page as a user meets it: a file handed over by the
// program, scrolled with the scroll bar, numbered with the "#" button and
// followed while it changes.
#include <filesystem>

#include "casemodel/case_file.h"
#include "platform/timers.h"
#include "shell/case_model_bridge.h"
#include "../support/temp_files.h"
#include "text_viewer_fixture.h"

namespace velkaspor {
namespace {

using TextViewer = testing::TextViewerFixture;

TEST_F(TextViewer, ShowsTheFileFromItsStartAndBringsThePageForward) {
    ASSERT_TRUE(start());
    const std::string path = numbered_file("run.res", 100, "\n");
    case_model_services().SHOW_RESULT(path, "caption", false, false);

    EXPECT_EQ(selected_tab(), 6);
    EXPECT_EQ(page().get_text(REPORT_FILE_LABEL), path);
    EXPECT_EQ(RESULT_VIEW.RESULT_LINE_COUNT, 101);
    EXPECT_EQ(position(), 1);
    // The blank first record is no line: the second record is line 1.
    const auto lines = shown();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "line 1");
    EXPECT_EQ(lines[2], "line 3");
    EXPECT_EQ(static_cast<int>(lines.size()), RESULT_VIEW.RESULT_VISIBLE_LINES + 1);
    EXPECT_GT(RESULT_VIEW.RESULT_VISIBLE_LINES, 5);
    EXPECT_EQ(page().get_int(REPORT_SCROLL_BAR, Index::RangeMax), 101);
    EXPECT_EQ(page().get_int(REPORT_SCROLL_BAR, Index::PageStep), 16);

    move_to(page(), REPORT_SCROLL_BAR, 40);
    EXPECT_EQ(shown().at(0), "line 40");
    EXPECT_EQ(RESULT_VIEW.RESULT_FIRST_SHOWN, 40);
    click(page(), LINE_NUMBERS_BOX);
    EXPECT_EQ(shown().at(0), "  40 line 40");
    click(page(), LINE_NUMBERS_BOX);
    EXPECT_EQ(shown().at(0), "line 40");
}

TEST_F(TextViewer, NumbersBeyondFourDigitsLongLinesAndTheWindowLimit) {
    ASSERT_TRUE(start());
    std::string text;
    for (int i = 1; i <= 10000; ++i) text += "x\n";
    text += std::string(2500, 'y') + "\n";
    for (int i = 0; i < 20; ++i) text += std::string(1500, 'z') + "\n";
    const std::string path = write_case("long.txt", text);
    SHOW_RESULT(path, "", false, true);
    click(page(), LINE_NUMBERS_BOX);
    move_to(page(), REPORT_SCROLL_BAR, 9999);
    const auto lines = shown();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "9999 x");
    EXPECT_EQ(lines[1], "**** x");
    // A line longer than 2000 characters is cut.
    EXPECT_EQ(lines[2], "**** " + std::string(2000, 'y'));
    // The field never takes more than 10000 characters: the line that
    // reaches the limit is the last one, cut there.
    const std::string all = page().get_text(REPORT_FIELD).value_or("");
    EXPECT_LE(all.size(), 10000u);
    EXPECT_GT(all.size(), 9000u);
    EXPECT_LT(static_cast<int>(lines.size()), RESULT_VIEW.RESULT_VISIBLE_LINES + 1);
}

TEST_F(TextViewer, AnEmptyFileShowsTheCaption) {
    ASSERT_TRUE(start());
    const std::string path = write_case("empty.res", "");
    SHOW_RESULT(path, "Velkaspor output file: " + path, false, true);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Velkaspor output file: " + path, "", "- the file is empty -"}));
}

TEST_F(TextViewer, ToEndStartsHalfAFieldBeforeTheEndOrAtTheStartOfAShortFile) {
    ASSERT_TRUE(start());
    SHOW_RESULT(numbered_file("long.res", 300), "", true, true);
    EXPECT_GT(position(), 250);
    EXPECT_LT(position(), 300);
    EXPECT_EQ(shown().back(), "line 300");
    SHOW_RESULT(numbered_file("short.res", 3), "", true, true);
    EXPECT_EQ(position(), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
}

TEST_F(TextViewer, TheGraphStaysInFrontUnlessTheCallerAsksForTheText) {
    ASSERT_TRUE(start());
    const std::string path = numbered_file("run.res", 5);
    choose(DLG(101), 1011, 8);
    SHOW_RESULT(path, "", false, false);
    EXPECT_EQ(selected_tab(), 8);
    EXPECT_EQ(shown().at(0), "line 1");
    SHOW_RESULT(path, "", false, true);
    EXPECT_EQ(selected_tab(), 6);
    // From any other page the text comes forward.
    choose(DLG(101), 1011, 3);
    SHOW_RESULT(path, "", false, false);
    EXPECT_EQ(selected_tab(), 6);
}

TEST_F(TextViewer, AMissingFileShowsItsNameOnly) {
    ASSERT_TRUE(start());
    SHOW_RESULT(numbered_file("run.res", 5), "", false, true);
    const std::string gone = (folder / "gone.res").string();
    SHOW_RESULT(gone, "", false, true);
    EXPECT_EQ(page().get_text(REPORT_FILE_LABEL), gone);
    EXPECT_EQ(RESULT_VIEW.RESULT_LINE_COUNT, 0);
    EXPECT_EQ(page().get_text(REPORT_FIELD), " ");
}

// Makes the file's last-write time differ from the one the watch noted.
void touch_later(const std::string& path) {
    namespace fs = std::filesystem;
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

TEST_F(TextViewer, AChangedFileIsShownAgainWithItsNewLines) {
    ASSERT_TRUE(start());
    const std::string path = numbered_file("grow.log", 3);
    SHOW_RESULT(path, "", false, true);
    ASSERT_NE(TIMER_IDS.U, 0);
    fire_pending_timers(1);  // unchanged: the watch goes on
    EXPECT_NE(TIMER_IDS.U, 0);

    numbered_file("grow.log", 40);
    touch_later(path);
    fire_pending_timers(1);
    // Regression: the line count of the first showing hid the lines added since.
    EXPECT_EQ(RESULT_VIEW.RESULT_LINE_COUNT, 40);
    EXPECT_EQ(page().get_int(REPORT_SCROLL_BAR, Index::RangeMax), 40);
    move_to(page(), REPORT_SCROLL_BAR, 20);
    EXPECT_EQ(shown().at(0), "line 20");
    // Still followed after the first change.
    EXPECT_NE(TIMER_IDS.U, 0);
    numbered_file("grow.log", 2);
    touch_later(path);
    fire_pending_timers(1);
    EXPECT_EQ(RESULT_VIEW.RESULT_LINE_COUNT, 2);
    EXPECT_TRUE(responder.boxes.empty());

    // Another page in front ends the watch.
    choose(DLG(101), 1011, 1);
    fire_pending_timers(1);
    EXPECT_EQ(TIMER_IDS.U, 0);
}

// What another program writes into the case file shown is offered for
// loading; a new date alone (a touch, or a save of the case itself) changes
// nothing the case holds and asks nothing.
TEST_F(TextViewer, AShownCaseFileChangedOutsideIsOfferedForLoading) {
    const std::string path = example("temperature_ramp.vkc");
    ASSERT_TRUE(start({path}));
    ASSERT_EQ(CASE_FILE.CASE_FILE_PATH, path);
    SHOW_RESULT(path, "", false, true);
    touch_later(path);
    fire_pending_timers(1);
    EXPECT_TRUE(responder.boxes.empty());

    const std::string text = testing::read_file(path);
    testing::write_file(path, "* changed outside\n" + text);
    touch_later(path);
    responder.answer_box(ANSWER_YES);
    fire_pending_timers(1);
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "The casefile has been modified outside Velkaspor\rDo you want to load the modified case");
    EXPECT_EQ(testing::lines_of(log()).back(), "- Casefile modified externally and loaded -");
    EXPECT_FALSE(case_unsaved());

    // No keeps the case shown, which its file no longer holds: it is marked
    // changed, so that neither an analysis nor Exit lets it go unasked.
    testing::write_file(path, "* changed again\n" + text);
    touch_later(path);
    responder.answer_box(ANSWER_NO);
    fire_pending_timers(1);
    EXPECT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(testing::lines_of(log()).back(), "- Casefile modified externally and loaded -");
    EXPECT_TRUE(case_unsaved());
}

}  // namespace
}  // namespace velkaspor
