#pragma once
// Running work off and on the main thread.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace kelvara::framework {

// Runs `work` on the main (event-loop) thread. Safe from any thread.
void run_on_main(std::function<void()> work);

// Runs `task` detached on the shared worker pool (one thread per core), created on first
// use. For short work that keeps a core busy, such as serving web files. Safe from any
// thread; nothing limits how many tasks are queued.
void spawn(std::function<void()> task);

// Runs `task` detached on the pool for blocking work (disk, dialogs), apart from spawn's.
// A thread is added whenever every one is busy, so a task stuck on a hung drive holds
// only its own thread and never delays the web files or other commands.
void spawn_blocking(std::function<void()> task);

// Like spawn_blocking, but the tasks given with one `queue` run one at a time, in the
// order they were given; tasks of different queues run side by side.
void spawn_blocking_in_order(const std::string& queue, std::function<void()> task);

// Waits until no blocking task is queued or running, for at most `limit`. Gives the
// number still queued or running then (0 when all ended).
std::size_t wait_for_blocking_work(std::chrono::milliseconds limit);

}  // namespace kelvara::framework
