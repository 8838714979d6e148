/*
 * Guards a count with a mutex; blocked waiters sleep on a condition variable until signal raises
 * the count.
 */
#include <OrvexSDKKit/platform/threads/Semaphore.h>

namespace platform {

void Semaphore::wait() {
    std::unique_lock lock(mutex_);
    // Rechecks the count on waking, as another taker may get the unit first.
    available_.wait(lock, [this] { return value_ > 0; });
    --value_;
}

bool Semaphore::tryWait() {
    std::lock_guard lock(mutex_);
    if (value_ <= 0) return false;
    --value_;
    return true;
}

void Semaphore::signal() {
    {
        std::lock_guard lock(mutex_);
        ++value_;
    }
    available_.notify_one();
}

long Semaphore::value() const {
    std::lock_guard lock(mutex_);
    return value_;
}

}  // namespace platform
