// One-shot timers with stored ids. Each timer routine of the program has a
// slot (an int of its TIMER_IDS) holding the id of its pending timer, 0 when
// none. Starting a routine's timer replaces a pending one, so a burst of
// starts gives one run; when the timer fires the slot is cleared before the
// work runs. Everything runs on the interface thread; a start from another
// thread is carried there.
#pragma once

#include <functional>

namespace velkaspor {

// Starts (or restarts) the timer of `slot`: after `ms` milliseconds the slot
// is cleared and `work` runs. The slot gets a new positive id.
void start_timer(int& slot, int ms, std::function<void()> work);
// Stops the pending timer of `slot`, if any, and clears the slot.
void kill_timer(int& slot);

// Test seam: runs every timer pending now, earliest first (timers started by
// the routines run in later rounds, up to `rounds`). Returns how many ran.
int fire_pending_timers(int rounds = 10);
int pending_timer_count();

}  // namespace velkaspor
