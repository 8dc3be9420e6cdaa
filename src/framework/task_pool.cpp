#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "framework/tasks.hpp"

namespace kelvara::framework {
namespace {

using namespace std::chrono_literals;

// Detached workers on pools that are never destroyed: a process may exit while tasks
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

// Grows by a thread whenever a task would otherwise wait, and lets a thread go after it
// has been idle a while. Counts what is queued or running, so the end of the process can
// wait for it.
class BlockingPool {
public:
    void push(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        ++pending_;
        // A waiting thread pops its task in the same hold of the lock that ends its wait,
        // so waiters still counted here are all free for what is queued.
        if (waiting_ >= queue_.size()) {
            ready_.notify_one();
        } else {
            std::thread([this] { work(); }).detach();
        }
    }

    std::size_t wait_idle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        idle_.wait_for(lock, limit, [this] { return pending_ == 0; });
        return pending_;
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waiting_;
            bool got = ready_.wait_for(lock, keep_alive, [this] { return !queue_.empty(); });
            --waiting_;
            if (!got) return;
            std::function<void()> task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            task();
            task = nullptr;  // what the task held goes before it counts as ended
            lock.lock();
            if (--pending_ == 0) idle_.notify_all();
        }
    }

    static constexpr std::chrono::seconds keep_alive = 10s;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t waiting_ = 0;
    std::size_t pending_ = 0;
};

// Queues of tasks that run one after another on the blocking pool. A queue's front task
// stays in it while it runs, which marks the queue busy.
class OrderedQueues {
public:
    explicit OrderedQueues(BlockingPool& pool) : pool_(pool) {}

    void push(const std::string& name, std::function<void()> task) {
        bool start;
        {
            std::lock_guard lock(mutex_);
            auto& queue = queues_[name];
            start = queue.empty();
            queue.push_back(std::move(task));
        }
        if (start) pool_.push([this, name] { drain(name); });
    }

private:
    void drain(const std::string& name) {
        std::unique_lock lock(mutex_);
        for (;;) {
            auto found = queues_.find(name);
            std::function<void()> task = std::move(found->second.front());
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
            found = queues_.find(name);
            found->second.pop_front();
            if (found->second.empty()) {
                queues_.erase(found);
                return;
            }
        }
    }

    BlockingPool& pool_;
    std::mutex mutex_;
    std::map<std::string, std::deque<std::function<void()>>> queues_;
};

TaskPool& pool() {
    static TaskPool* shared = new TaskPool(std::max(4u, std::thread::hardware_concurrency()));
    return *shared;
}

BlockingPool& blocking_pool() {
    static BlockingPool* shared = new BlockingPool();
    return *shared;
}

OrderedQueues& ordered_queues() {
    static OrderedQueues* shared = new OrderedQueues(blocking_pool());
    return *shared;
}

}  // namespace

void spawn(std::function<void()> task) { pool().push(std::move(task)); }

void spawn_blocking(std::function<void()> task) { blocking_pool().push(std::move(task)); }

void spawn_blocking_in_order(const std::string& queue, std::function<void()> task) {
    ordered_queues().push(queue, std::move(task));
}

std::size_t wait_for_blocking_work(std::chrono::milliseconds limit) { return blocking_pool().wait_idle(limit); }

}  // namespace kelvara::framework
