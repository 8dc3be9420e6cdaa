#pragma once
// Running work off and on the main thread.
#include <functional>

namespace kelvara::framework {

// Runs `work` on the main (event-loop) thread. Safe from any thread.
void run_on_main(std::function<void()> work);

// Runs `task` detached on the shared worker pool, created on first use.
// Safe from any thread; nothing limits how many tasks are queued.
void spawn(std::function<void()> task);

}  // namespace kelvara::framework
