/*
 * Tests one-shot timers that store their id in an int slot owned by the caller.
 * fire_pending_timers runs pending work at once, and the event loop runs it as well. A restart
 * replaces the pending work and a kill cancels it. A start made on a worker thread is carried to
 * the interface thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/timers.h"
#include "qt_support.h"

namespace velkaspor {
namespace {

TEST(OneShotTimers, StartStoresAnIdAndFiringClearsItBeforeTheWork) {
    testing::qt_app();
    int slot = 0;
    int seen_slot = -1, runs = 0;
    start_timer(slot, 10, [&] {
        seen_slot = slot;
        ++runs;
    });
    EXPECT_GT(slot, 0);
    EXPECT_EQ(fire_pending_timers(), 1);
    EXPECT_EQ(runs, 1);
    // The slot is already 0 inside the work, so the work sees its own timer as no longer pending.
    EXPECT_EQ(seen_slot, 0);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(fire_pending_timers(), 0);  // one-shot
}

TEST(OneShotTimers, ARestartReplacesThePendingTimer) {
    testing::qt_app();
    int slot = 0, a = 0, b = 0;
    start_timer(slot, 50, [&] { ++a; });
    int first = slot;
    start_timer(slot, 50, [&] { ++b; });
    EXPECT_NE(slot, first);
    EXPECT_EQ(pending_timer_count(), 1);
    fire_pending_timers();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(OneShotTimers, KillClearsTheSlotAndTheWorkNeverRuns) {
    testing::qt_app();
    int slot = 0, runs = 0;
    start_timer(slot, 10, [&] { ++runs; });
    kill_timer(slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(fire_pending_timers(), 0);
    // A slot given up by clearing it also cancels the work.
    start_timer(slot, 10, [&] { ++runs; });
    // The timer fires only while its slot still holds its id, so clearing the slot by hand cancels
    // it as well.
    slot = 0;
    fire_pending_timers();
    EXPECT_EQ(runs, 0);
}

TEST(OneShotTimers, RunByTheEventLoopAndChainedStarts) {
    testing::qt_app();
    int first = 0, second = 0, order = 0, a_at = 0, b_at = 0;
    start_timer(first, 5, [&] {
        a_at = ++order;
        start_timer(second, 5, [&] { b_at = ++order; });
    });
    QElapsedTimer clock;
    clock.start();
    while ((a_at == 0 || b_at == 0) && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(a_at, 1);
    EXPECT_EQ(b_at, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(OneShotTimers, AStartFromAWorkerThreadIsCarriedToTheInterfaceThread) {
    testing::qt_app();
    int slot = 0, runs = 0;
    std::thread worker([&] { start_timer(slot, 5, [&] { ++runs; }); });
    while (slot == 0) QCoreApplication::processEvents();
    worker.join();
    fire_pending_timers();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace velkaspor
