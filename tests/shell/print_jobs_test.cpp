// The line layout of printouts: tab stops measured from the margins and the
// middle, texts placed left, right or centred at them, and a page started
// when the next line would pass the bottom margin.
#include <gtest/gtest.h>

#include "../platform/qt_support.h"
#include "../reactions/recording_device.h"
#include "platform/responder.h"
#include "shell/fonts.h"
#include "shell/print_jobs.h"
#include "shell/shell_state.h"

namespace velkaspor {
namespace {

using testing::RecordingDevice;

class PrintJobs : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::qt_app();
        // A 600 dpi page of 4800 x 6600 dots with margins of 2 cm:
        // 600 / 2.54 = 236.22 dots per cm, 2 cm = 472.4 dots.
        PRINT_JOB = PrintJob{};
        PRINT_JOB.PRINT_SCALE = 600.0f / 2.54f;
        PRINT_JOB.LEFT = 472;
        PRINT_JOB.RIGHT = 4800 - 472;
        PRINT_JOB.TOP = 472;
        PRINT_JOB.BOTTOM = 6600 - 472;
        FontSpec f;
        f.height = 20;  // characters 10 dots wide
        dc.set_font(f);
    }
    RecordingDevice dc;
    Responder responder;
};

TEST_F(PrintJobs, TabStopsAreMeasuredFromTheLeftTheMiddleOrTheRight) {
    // Stop 2 at -1 cm: one centimetre left of the middle (2400 - 236.2);
    // stop 4 at -2 cm: two centimetres left of the right margin.
    TAB_STOP(dc, 0.0f, 'l', -1.0f, 'r', 3.5f, 'C', -2.0f, 'R');
    const auto& s = PRINT_JOB.TAB_STOPS;
    EXPECT_EQ(s[0].x, 472);
    EXPECT_EQ(s[1].x, 2163);  // trunc(2400 - 236.22)
    EXPECT_EQ(s[2].x, 1298);  // trunc(472 + 826.77)
    EXPECT_EQ(s[3].x, 3855);  // trunc(4328 - 472.44)
    EXPECT_EQ(std::string({s[0].align, s[1].align, s[2].align, s[3].align}), "LRCR");
    TAB_STOP(dc, 0.0f, 'L', 3.4f, 'R', 3.5f, 'L', 0.0f, 'R');
    EXPECT_EQ(PRINT_JOB.TAB_STOPS[1].x, 1275);  // trunc(472 + 803.15)
    EXPECT_EQ(PRINT_JOB.TAB_STOPS[3].x, 4328);  // the right margin itself
}

TEST_F(PrintJobs, TextsAreAlignedAtTheirStopAndKeepInsideTheMargin) {
    TAB_STOP(dc, 0.0f, 'L', 3.4f, 'R', 3.5f, 'L', 0.0f, 'R');
    PRINT_JOB.PRINT_LINE_Y = 900;
    struct Case {
        int x;
        char align;
        const char* text;
        int left;  // where the text starts
        const char* drawn;
    };
    const Case cases[] = {
        {1000, 'L', "abc  ", 1000, "abc"},
        {1000, 'R', "  abc ", 970, "abc"},              // ends at the stop
        {500, 'R', "a long text", 472, "a long text"},  // wider than the room: from the margin
        {1000, 'C', "abcd", 980, "abcd"},
        {480, 'C', "abcdefgh", 472, "abcdefgh"},  // not left of stop 1
    };
    for (const Case& c : cases) {
        dc.texts.clear();
        PRINT_TXT(dc, c.x, c.align, c.text);
        ASSERT_EQ(dc.texts.size(), 1u) << c.text;
        EXPECT_EQ(dc.texts[0].x, c.left) << c.text;
        EXPECT_EQ(dc.texts[0].y, 900);
        EXPECT_EQ(dc.texts[0].text, c.drawn);
    }
    dc.texts.clear();
    PRINT_TXT(dc, 1000, 'L', "   ");  // a blank text prints nothing
    EXPECT_TRUE(dc.texts.empty());

    // An unknown alignment is said and printed left-aligned.
    PRINT_TXT(dc, 1000, 'X', "odd");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Unknown kind of print \"X\"");
    ASSERT_EQ(dc.texts.size(), 1u);
    EXPECT_EQ(dc.texts[0].x, 1000);

    // The header line: the title at the left margin, the number ending at
    // the right one.
    dc.texts.clear();
    LINE_OUT(dc, "Report", " ", " ", "page 3     ");
    ASSERT_EQ(dc.texts.size(), 2u);
    EXPECT_EQ(dc.texts[0].x, 472);
    EXPECT_EQ(dc.texts[1].x, 4328 - 60);
}

TEST_F(PrintJobs, ANewPageStartsWhenTheNextLineWouldPassTheBottom) {
    FONT_STATE.CURRENT_FONT.reset();
    FONT_STATE.FONT_LINE_HEIGHT = 100;
    int y = PRINT_JOB.BOTTOM - 250;
    CHECKPAGE(dc, y, 0.0f, "N");
    EXPECT_EQ(y, PRINT_JOB.BOTTOM - 150);  // one line down: it still ends above the bottom
    EXPECT_FALSE(FONT_STATE.CURRENT_FONT.has_value());
    CHECKPAGE(dc, y, 0.0f, "N");
    EXPECT_EQ(y, PRINT_JOB.TOP);  // the next would end below it: a new page, at its top
    ASSERT_TRUE(FONT_STATE.CURRENT_FONT.has_value());  // the font selected again
}

TEST_F(PrintJobs, ACancelledPrinterDialogPrintsAndHoldsNothing) {
    responder.answer_printer("");
    float scale = 0.0f;
    int width = 0, height = 0;
    bool cancelled = false;
    EXPECT_EQ(STARTPRINT_DC(scale, width, height, cancelled, "doc"), nullptr);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(PRINT_JOB.DC, nullptr);
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_EQ(responder.printer_requests, 1);
}

}  // namespace
}  // namespace velkaspor
