#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace runtimetests {

// A count that background work brings down and a test waits on. The wait is
// bounded so that a broken queue or watcher fails the test instead of hanging
// it; it never decides a timing rule.
class Countdown {
public:
    explicit Countdown(int count = 1) : count_(count) {}

    void countDown() {
        std::lock_guard lock(mutex_);
        if (count_ > 0) --count_;
        changed_.notify_all();
    }

    bool wait(std::chrono::seconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [this] { return count_ == 0; });
    }

    // Counts down and then waits for the others: true when all arrived.
    bool arriveAndWait() {
        countDown();
        return wait();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_;
};

}  // namespace runtimetests
