#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kelvara::framework
