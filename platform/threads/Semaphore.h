#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <condition_variable>
#include <mutex>

namespace platform {

// A counting semaphore: wait takes one unit, blocking while there is none;
// signal gives one back and wakes a waiter.
class ORVEXSDKKIT_EXPORT Semaphore {
public:
    explicit Semaphore(long value) : value_(value) {}
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void wait();
    // Takes a unit when one is there, without blocking.
    bool tryWait();
    void signal();
    long value() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable available_;
    long value_;
};

}  // namespace platform
