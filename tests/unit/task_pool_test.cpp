#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

using namespace std::chrono_literals;

TEST(Spawn, RunsEveryTaskQueuedFromManyThreads) {
    constexpr int per_thread = 500;
    constexpr int threads = 8;
    std::atomic<int> done{0};
    std::promise<void> all;
    std::vector<std::thread> spawners;
    for (int t = 0; t < threads; ++t) {
        spawners.emplace_back([&] {
            for (int i = 0; i < per_thread; ++i) {
                spawn([&] {
                    if (done.fetch_add(1) + 1 == per_thread * threads) all.set_value();
                });
            }
        });
    }
    for (auto& s : spawners) s.join();
    ASSERT_EQ(all.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(done.load(), per_thread * threads);
}

// A task that waits must not keep the others from running: commands block on disk.
TEST(Spawn, TasksRunAtTheSameTimeOffTheCallingThread) {
    std::promise<void> second_ran;
    std::promise<bool> first_saw_second;
    std::promise<std::thread::id> worker;
    spawn([&] {
        worker.set_value(std::this_thread::get_id());
        first_saw_second.set_value(second_ran.get_future().wait_for(10s) == std::future_status::ready);
    });
    spawn([&] { second_ran.set_value(); });
    auto saw = first_saw_second.get_future();
    ASSERT_EQ(saw.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(saw.get());
    EXPECT_NE(worker.get_future().get(), std::this_thread::get_id());
}

TEST(Spawn, ATaskMaySpawnMore) {
    std::promise<int> result;
    spawn([&] { spawn([&] { result.set_value(7); }); });
    auto value = result.get_future();
    ASSERT_EQ(value.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(value.get(), 7);
}

// Tasks stuck on a hung drive hold their own threads only: the next ones still run, on
// both pools.
TEST(SpawnBlocking, StuckTasksHoldUpNeitherPool) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const unsigned stuck = std::max(4u, std::thread::hardware_concurrency()) * 2;
    for (unsigned i = 0; i < stuck; ++i) spawn_blocking([released] { released.wait(); });
    std::promise<void> blocking_ran, shared_ran;
    spawn_blocking([&] { blocking_ran.set_value(); });
    spawn([&] { shared_ran.set_value(); });
    EXPECT_EQ(blocking_ran.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(shared_ran.get_future().wait_for(10s), std::future_status::ready);
    // Still running, so waiting for them gives up at its limit and tells how many are left.
    EXPECT_EQ(wait_for_blocking_work(50ms), stuck);
    release.set_value();
    EXPECT_EQ(wait_for_blocking_work(10s), 0u);
}

TEST(SpawnBlocking, OneQueueRunsInOrderAndOthersRunBeside) {
    std::vector<int> order;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    spawn_blocking_in_order("a", [released] { released.wait(); });
    for (int i = 0; i < 200; ++i) {
        spawn_blocking_in_order("a", [&order, i] {
            order.push_back(i);  // one at a time, so no lock
            std::this_thread::sleep_for(std::chrono::microseconds(i % 3));
        });
    }
    // A queue of another name is not held by the first.
    std::promise<void> other_ran;
    spawn_blocking_in_order("b", [&] { other_ran.set_value(); });
    EXPECT_EQ(other_ran.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(order.empty());
    release.set_value();
    ASSERT_EQ(wait_for_blocking_work(20s), 0u);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

}  // namespace
}  // namespace kelvara::framework
