// Lets an analysis started in a test run to its end: the worker works while
// the poll timer is fired by hand, as the message loop would.
#pragma once

#include <chrono>
#include <thread>

#include "engine/ui_services.h"
#include "platform/test_driver.h"
#include "platform/timers.h"
#include "runs/run_state.h"

namespace velkaspor::testing {

// Run records as at start-up, without the pause that lets a user see the end.
inline void reset_run_records() {
    RUN_RECORDS = RunRecords{};
    RUN_RECORDS.RUN_END_PAUSE_MS = 0;
    RUN_ACTIVE = STOP_REQUESTED = RUN_ERROR = RUN_RESULT = false;
}

// Until the last run is finished by its poll (at most a minute).
inline void wait_for_run_end() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((RUN_RECORDS.RUN_TIMER != 0 || !WORKER_THREAD.ENDED) && std::chrono::steady_clock::now() < deadline) {
        process_events();
        if (RUN_RECORDS.RUN_TIMER != 0) fire_pending_timers(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    process_events();
}

}  // namespace velkaspor::testing
