/*
 * Drives the shell's message boxes through the fixture's responder. The responder records each box
 * request and gives the answer a test has queued, or presses Enter, closes the box or works a
 * dialog through a callback. The tests check each box kind's title, buttons, icon, default button
 * and owner, and how button presses map to answers. They also cover the four-way query dialog, the
 * shared count of open boxes across threads, the status bar text and two text helpers.
 */
#include <thread>

#include "shell/messages.h"
#include "shell/status_toolbar.h"
#include "shell_fixture.h"

namespace velkaspor {
namespace {

using Messages = testing::ShellFixture;

// The rows without an owner are the _0 variants, ASK_YN and ASK_YNC; the NY kinds put the default
// on the second button.
TEST_F(Messages, EachBoxHasItsTitleButtonsIconAndDefault) {
    ASSERT_TRUE(start());
    responder.boxes.clear();
    struct Case {
        std::function<void()> call;
        const char* title;
        BoxButtons buttons;
        BoxIcon icon;
        int default_button;
        bool owned;
    } cases[] = {
        {[] { ERRORS("e"); }, "Velkaspor Error !", BoxButtons::OkCancel, BoxIcon::Exclamation, 1, true},
        {[] { STOP("e"); }, "Velkaspor Error - TRAPPING", BoxButtons::Ok, BoxIcon::Exclamation, 1, true},
        {[] { TELL("t"); }, "Velkaspor Message", BoxButtons::Ok, BoxIcon::Information, 1, true},
        {[] { TELL_0("t"); }, "Velkaspor Message", BoxButtons::Ok, BoxIcon::Information, 1, false},
        {[] { WARN("w"); }, "Velkaspor Warning", BoxButtons::Ok, BoxIcon::Exclamation, 1, true},
        {[] { WARN_0("w"); }, "Velkaspor Warning", BoxButtons::Ok, BoxIcon::Exclamation, 1, false},
        {[] { WARNC("w"); }, "Velkaspor Warning", BoxButtons::OkCancel, BoxIcon::Exclamation, 1, true},
        {[] { ASK_YN("q"); }, "Velkaspor Query", BoxButtons::YesNo, BoxIcon::Question, 1, false},
        {[] { ASK_NY("q"); }, "Velkaspor Query", BoxButtons::YesNo, BoxIcon::Question, 2, true},
        {[] { ASK_NY_0("q"); }, "Velkaspor Query", BoxButtons::YesNo, BoxIcon::Question, 2, false},
        {[] { ASK_YNC("q"); }, "Velkaspor Query", BoxButtons::YesNoCancel, BoxIcon::Question, 1, false},
        {[] { ASK_NYC("q"); }, "Velkaspor Query", BoxButtons::YesNoCancel, BoxIcon::Question, 2, true},
    };
    for (const Case& c : cases) {
        responder.boxes.clear();
        c.call();
        ASSERT_EQ(responder.boxes.size(), 1u) << c.title;
        const BoxRequest& b = responder.boxes[0];
        EXPECT_EQ(b.title, c.title);
        EXPECT_EQ(b.buttons, c.buttons) << c.title;
        EXPECT_EQ(b.icon, c.icon) << c.title;
        EXPECT_EQ(b.default_button, c.default_button) << c.title;
        EXPECT_EQ(b.owner != nullptr, c.owned) << c.title;
    }
    // Every box in the table has closed by now, so the open-box count is back at 0.
    EXPECT_EQ(BUSY_FLAGS.MESSAGE_BOX_OPEN.load(), 0);
}

TEST_F(Messages, AnswersOfTheQueries) {
    ASSERT_TRUE(start());
    // Enter takes the default button: the second, No, for ASK_NYC and the first, Yes, for ASK_YNC.
    responder.press_enter();
    EXPECT_EQ(ASK_NYC("q"), 'N');
    responder.press_enter();
    EXPECT_EQ(ASK_YNC("q"), 'Y');
    responder.close_box();
    EXPECT_EQ(ASK_NYC("q"), 'C');
    responder.answer_box(ANSWER_YES);
    EXPECT_TRUE(ASK_NY("q"));
    responder.answer_box(ANSWER_CANCEL);
    // Cancel on WARNC is expected to give true.
    EXPECT_TRUE(WARNC("w"));
    responder.boxes.clear();
    WARN("  ");
    // A message of blanks reaches the box as an empty text.
    EXPECT_EQ(responder.boxes.at(0).text, "");
}

TEST_F(Messages, TheFourWayQueryShowsAHundredCharactersAndMapsItsButtons) {
    ASSERT_TRUE(start());
    const std::string question(120, 'q');
    std::string shown;
    // Dialog 163 is the four-way query; its field 1279 holds the question, and button 10 answers
    // 'A'.
    responder.answer_dialog(163, [&shown](Dialog& d) {
        shown = d.get_text(1279).value_or("");
        click(d, 10);
    });
    EXPECT_EQ(ASK_NYAC(question), 'A');
    EXPECT_EQ(shown, std::string(100, 'q'));
    // Buttons 6, 7 and 2 map to Yes, No and Cancel.
    for (auto [button, answer] : {std::pair{6, 'Y'}, {7, 'N'}, {2, 'C'}}) {
        responder.answer_dialog(163, [b = button](Dialog& d) { click(d, b); });
        EXPECT_EQ(ASK_YNAC("which?"), answer);
    }
    // Closing the dialog window counts as Cancel.
    responder.answer_dialog(163, [](Dialog& d) { close_window(d); });
    EXPECT_EQ(ASK_YNAC("which?"), 'C');
}

// Fault guarded: the "message box open" mark was one flag, so the first of
// two open boxes to close cleared it while the other was still open.
TEST_F(Messages, TheMessageBoxMarkCountsOpenBoxes) {
    ASSERT_TRUE(start());
    int during_outer = -1, after_inner = -1;
    const size_t boxes_before = responder.boxes.size();
    responder.answer_dialog(163, [&](Dialog& d) {
        during_outer = BUSY_FLAGS.MESSAGE_BOX_OPEN.load();
        // A second box, from a worker thread, while the first is open.
        std::thread other([] { WARN_0("from the worker"); });
        while (responder.boxes.size() == boxes_before) process_events();
        other.join();
        after_inner = BUSY_FLAGS.MESSAGE_BOX_OPEN.load();
        click(d, 6);
    });
    EXPECT_EQ(ASK_NYAC("outer"), 'Y');
    EXPECT_EQ(during_outer, 1);
    EXPECT_EQ(after_inner, 1);  // still open: the outer box
    EXPECT_EQ(BUSY_FLAGS.MESSAGE_BOX_OPEN.load(), 0);
}

TEST_F(Messages, StatusTextAndTheBlankStatusWarning) {
    ASSERT_TRUE(start());
    responder.boxes.clear();
    STATUS("Simulating ...   ");
    process_events();
    // Trailing spaces are cut before the text goes into status part 3, which is read only after
    // events are processed.
    EXPECT_EQ(status_text(3), "Simulating ...");
    // A blank status puts up a warning box instead of a text.
    STATUS("   ");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].text, "Status empty");
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
}

TEST(LetterCase, LowcaseTurnsAsciiAndLatinCapitalsIntoSmallLetters) {
    // The Latin-1 capitals from À to Þ, × among them, move to their small-letter places, so ×
    // becomes ÷; ß and the Greek Ω stay as they are.
    std::string t = "ABC xyz 12+- ÀÉÖ×Þ ß Ω";
    LOWCASE(t);
    EXPECT_EQ(t, "abc xyz 12+- àéö÷þ ß Ω");
}

TEST(ElapsedTime, Texts) {
    EXPECT_EQ(elapsed_text(5), "  5 sec");
    EXPECT_EQ(elapsed_text(65), "  1 min   5 sec");
    // 3725 seconds is 3600 + 120 + 5, so one hour, two minutes and five seconds, each in its own
    // padded layout.
    EXPECT_EQ(elapsed_text(3725), "     1 hr 2 min  5 sec");
}

}  // namespace
}  // namespace velkaspor
