// The progress dialog as the engine drives it: percentage, times, the Stop
// button, hiding and closing, and calls from a worker thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../platform/qt_support.h"
#include "platform/responder.h"
#include "platform/test_driver.h"
#include "runs/progress.h"
#include "runs/run_state.h"
#include "shell/windows.h"

namespace velkaspor {
namespace {

class ProgressDialog : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qt_app();
        ASSERT_EQ(load_resources(), "");
        ASSERT_TRUE(DLG(108).setup(RESOURCES(), 108));
        saved_clock = PROGRESS_CLOCK_SOURCE;
        PROGRESS_CLOCK_SOURCE = [this] { return now; };
        RUN_RECORDS = RunRecords{};
    }
    void TearDown() override {
        DLG(108).release();
        PROGRESS_CLOCK_SOURCE = saved_clock;
        RUN_RECORDS = RunRecords{};
    }
    void open_at(int h, int m, int s) {
        now = {h, m, s};
        PROGRESS(0, 0);
    }
    std::string text(int id) const { return DLG(108).get_text(id).value_or("?"); }
    bool stop_enabled() const { return DLG(108).get_flag(1114, Index::Enabled).value_or(false); }

    ClockReading now{10, 0, 0};
    std::function<ClockReading()> saved_clock;
};

TEST(ProgressTimeText, MinutesAndTwoDigitSeconds) {
    const std::pair<long, const char*> cases[] = {{0, "0:00"}, {9, "0:09"}, {125, "2:05"}, {7540, "125:40"}};
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(progress_time_text(seconds), expected) << seconds;
}

TEST_F(ProgressDialog, OpeningBlanksTheTextsAndEnablesStop) {
    Dialog& d = DLG(108);
    for (int id : {1020, 1021, 1022, 1024, 1025, 1488}) d.set_text(id, "old");
    d.set_text(1410, "77%");
    open_at(10, 0, 0);
    EXPECT_TRUE(d.is_created());
    EXPECT_TRUE(d.is_visible());
    for (int id : {1020, 1021, 1022, 1024, 1025, 1488}) EXPECT_EQ(text(id), " ") << id;
    EXPECT_EQ(text(1410), "0%");
    EXPECT_EQ(d.get_int(1023), 0);
    EXPECT_TRUE(stop_enabled());
}

TEST_F(ProgressDialog, PercentageAtLeastOneAndStopDisabledFrom99) {
    struct Case {
        int n, total;
        const char* shown;
        int bar;
        bool stop;
    };
    const Case cases[] = {
        {1, 1000, "1%", 1, true},     {450, 1000, "45%", 45, true}, {980, 1000, "98%", 98, true},
        {990, 1000, "99%", 99, false}, {1000, 1000, "100%", 100, false},
        // A large count must not overflow the percentage.
        {30000000, 30000000, "100%", 100, false},
    };
    for (const Case& c : cases) {
        open_at(10, 0, 0);
        PROGRESS(c.n, c.total);
        EXPECT_EQ(text(1410), c.shown) << c.n;
        EXPECT_EQ(DLG(108).get_int(1023), c.bar) << c.n;
        EXPECT_EQ(stop_enabled(), c.stop) << c.n;
    }
}

TEST_F(ProgressDialog, TimesAreEstimatedOncePerClockSecond) {
    open_at(10, 0, 0);
    PROGRESS(1, 100);  // the first update shows no times
    EXPECT_EQ(text(1021), " ");
    EXPECT_EQ(text(1022), " ");
    now = {10, 2, 5};
    PROGRESS(2, 100);
    // elapsed 125 s; total 100 * 125 / 2 = 6250 s; remaining 6125 s
    EXPECT_EQ(text(1021), "2:05");
    EXPECT_EQ(text(1022), "102:05");
    PROGRESS(50, 100);  // same clock second: no new estimate
    EXPECT_EQ(text(1022), "102:05");
    now = {10, 2, 6};
    PROGRESS(50, 100);  // elapsed 126 s, total 252 s
    EXPECT_EQ(text(1021), "2:06");
    EXPECT_EQ(text(1022), "2:06");
}

TEST_F(ProgressDialog, NoRemainingTimeForAShortRun) {
    open_at(10, 0, 0);
    now = {10, 0, 2};
    PROGRESS(50, 100);  // total 4 s: too short to tell
    EXPECT_EQ(text(1021), "0:02");
    EXPECT_EQ(text(1022), " ");
}

TEST_F(ProgressDialog, RunPastMidnightKeepsCounting) {
    open_at(23, 59, 50);
    now = {0, 0, 5};
    PROGRESS(2, 4);  // elapsed 15 s, total 30 s
    EXPECT_EQ(text(1021), "0:15");
    EXPECT_EQ(text(1022), "0:15");
}

// Guards: the estimate counted the time of earlier phases as this phase's,
// and kept standing beside 100 % ("1:08 left" while the table was saved).
TEST_F(ProgressDialog, EachPhaseIsEstimatedFromItsOwnPaceAndNoTimeIsLeftAt100) {
    open_at(10, 0, 0);
    P_MESSAGE("Calculating case");
    now = {10, 0, 1};
    PROGRESS(1, 100);  // the phase's first reading: no basis yet
    EXPECT_EQ(text(1022), " ");
    now = {10, 1, 1};
    PROGRESS(50, 100);  // 49 % in 60 s: 50 % more take about 61 s
    EXPECT_EQ(text(1021), "1:01");
    EXPECT_EQ(text(1022), "1:01");
    now = {10, 2, 1};
    PROGRESS(100, 100);
    EXPECT_EQ(text(1022), " ");
    // The plot table's phase begins at 75 %: nothing is known of its pace
    // until it has gone on for a while.
    P_MESSAGE("Saving graphics table");
    now = {10, 2, 2};
    PROGRESS(75, 100);
    EXPECT_EQ(text(1022), " ");
    now = {10, 2, 12};
    PROGRESS(80, 100);  // 5 % in 10 s: 20 % more take 40 s
    EXPECT_EQ(text(1022), "0:40");
    PROGRESS(100, 100);  // in the same clock second: shown at once
    EXPECT_EQ(text(1022), " ");
    EXPECT_EQ(text(1021), "2:12");
}

// Guards: a job's estimate divided the time so far by the steps begun, so
// the step in hand counted as done ("0:07 left" with 35 s to go).
TEST_F(ProgressDialog, AJobCountsTheStepInHandByItsProgressAndLaterStepsByTheFinishedOnes) {
    RUN_RECORDS.JOB_MODE = true;
    RUN_RECORDS.JOB_TOTAL_STEPS = 3;
    RUN_RECORDS.JOB_OVERALL_STEP = 1;
    open_at(10, 0, 0);
    struct Reading {
        int step, second, percent;
        const char* remaining;
    };
    const Reading readings[] = {
        // Step 1 halfway after 10 s: 10 s more, then two steps of 20 s.
        {1, 10, 50, "0:50"},
        // Step 2 begins at 20 s, one step of 20 s done: no pace yet.
        {2, 20, 2, " "},
        // Step 2 halfway after 10 s of its own: 10 s more and one step of 20 s.
        {2, 30, 50, "0:30"},
        // The last step at its end: nothing left.
        {3, 55, 100, " "},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.second);
        RUN_RECORDS.JOB_OVERALL_STEP = r.step;
        now = {10, 0, r.second};
        PROGRESS(r.percent, 100);
        EXPECT_EQ(text(1022), r.remaining);
    }
}

TEST_F(ProgressDialog, RestartingTheClockBlanksTheTimes) {
    open_at(10, 0, 0);
    now = {10, 1, 1};
    PROGRESS(2, 100);
    EXPECT_EQ(text(1021), "1:01");
    PROGRESS(-1, 0);
    EXPECT_EQ(text(1021), " ");
    EXPECT_EQ(text(1022), " ");
    now = {10, 1, 31};
    PROGRESS(2, 100);
    EXPECT_EQ(text(1021), "0:30");
}

TEST_F(ProgressDialog, HiddenThenClosedAndIgnoredWhileClosed) {
    Dialog& d = DLG(108);
    d.set_text(1410, "untouched");
    PROGRESS(5, 10);  // not open: nothing happens
    EXPECT_EQ(text(1410), "untouched");
    open_at(10, 0, 0);
    PROGRESS(-1, 1);
    EXPECT_TRUE(d.is_created());
    EXPECT_FALSE(d.is_visible());
    PROGRESS(-1, -1);
    EXPECT_FALSE(d.is_created());
    PROGRESS(5, 10);
    EXPECT_EQ(text(1410), "0%");
}

TEST_F(ProgressDialog, MessagesAndStopButton) {
    open_at(10, 0, 0);
    DesktopEngineServices services;
    services.detail("PE1");
    EXPECT_EQ(text(1411), "PE1");
    P_MESSAGE("Saving graphics table   ");
    EXPECT_EQ(text(1020), "Saving graphics table");
    EXPECT_EQ(text(1411), " ");
    P_NO_STOP();
    EXPECT_FALSE(stop_enabled());
    P_WITH_STOP();
    EXPECT_TRUE(stop_enabled());
}

TEST_F(ProgressDialog, ErrorStopHidesTheDialogAndShowsTheErrorBox) {
    Responder responder;
    open_at(10, 0, 0);
    DesktopEngineServices services;
    services.warning_box("EXTERNAL IRRADIATION AND ISOTOPES BOTH PRESENT");
    services.error_stop();
    ASSERT_EQ(responder.boxes.size(), 2u);
    EXPECT_EQ(responder.boxes[0].title, "Velkaspor Warning");
    EXPECT_EQ(responder.boxes[0].text, "EXTERNAL IRRADIATION AND ISOTOPES BOTH PRESENT");
    EXPECT_EQ(responder.boxes[1].title, "Velkaspor Error !");
    EXPECT_EQ(responder.boxes[1].text, "Velkaspor stopped after error - see Report");
    EXPECT_TRUE(DLG(108).is_created());  // the poll closes it
    EXPECT_FALSE(DLG(108).is_visible());
}

// The engine calls these on its worker thread; the widgets must only be
// touched on the interface thread, which keeps handling events meanwhile.
TEST_F(ProgressDialog, WorkerThreadUpdatesReachTheDialog) {
    open_at(10, 0, 0);
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        P_MESSAGE("Calculating case");
        PROGRESS(45, 100);
        P_NO_STOP();
        done = true;
    });
    while (!done) process_events();
    worker.join();
    EXPECT_EQ(text(1020), "Calculating case");
    EXPECT_EQ(text(1410), "45%");
    EXPECT_FALSE(stop_enabled());
}

}  // namespace
}  // namespace velkaspor
