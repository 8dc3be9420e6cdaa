#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

// Detached workers on a pool that is never destroyed: a process may exit while tasks
// wait or run, and nothing joins them.
class TaskPool {
public:
    explicit TaskPool(unsigned workers) {
        for (unsigned i = 0; i < workers; ++i) std::thread([this] { work(); }).detach();
    }

    void push(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        ready_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

TaskPool& pool() {
    static TaskPool* shared = new TaskPool(std::max(4u, std::thread::hardware_concurrency()));
    return *shared;
}

}  // namespace

void spawn(std::function<void()> task) { pool().push(std::move(task)); }

}  // namespace kelvara::framework
