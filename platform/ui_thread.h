// Carrying calls from a worker thread to the interface thread.
#pragma once

#include <functional>

namespace velkaspor {

// True on the thread that runs the interface (or when no application exists).
bool on_interface_thread();
// Runs `work` on the interface thread and waits for it to finish.
void run_on_interface_thread(const std::function<void()>& work);
// Queues `work` for the interface thread and returns at once (runs it now
// when already on that thread).
void post_to_interface_thread(std::function<void()> work);

}  // namespace velkaspor
