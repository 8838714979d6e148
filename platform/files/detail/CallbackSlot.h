#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::detail {

// A callback that background threads call and any thread may clear. Keep it
// in a shared_ptr held by every calling thread: a call may outlive the object
// that installed the callback, for example when the callback releases that
// object's last reference.
template <class... Args>
class CallbackSlot {
public:
    using Callback = std::function<void(Args...)>;

    void set(Callback callback) {
        std::lock_guard lock(mutex_);
        callback_ = callback ? std::make_shared<Callback>(std::move(callback)) : nullptr;
    }

    // No call starts once this returns; a call already running finishes. It
    // never waits, so it is safe from inside the callback and from code that
    // holds locks the callback takes.
    void clear() { set(nullptr); }

    // Calls the callback when one is set; false when there is none.
    bool call(Args... args) {
        std::shared_ptr<Callback> callback;
        {
            std::lock_guard lock(mutex_);
            if (!callback_) return false;
            callback = callback_;
            running_.push_back(std::this_thread::get_id());
        }
        struct Finish {
            CallbackSlot& slot;
            ~Finish() { slot.finished(); }
        } finish{*this};
        (*callback)(args...);
        return true;
    }

    // Waits until no call is running on another thread. A call running on
    // this thread (the caller is inside the callback) is not waited for.
    void waitForCallsOnOtherThreads() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] {
            for (auto id : running_) {
                if (id != std::this_thread::get_id()) return false;
            }
            return true;
        });
    }

private:
    void finished() {
        {
            std::lock_guard lock(mutex_);
            auto self = std::this_thread::get_id();
            for (auto it = running_.begin(); it != running_.end(); ++it) {
                if (*it == self) {
                    running_.erase(it);
                    break;
                }
            }
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::shared_ptr<Callback> callback_;
    std::vector<std::thread::id> running_;
};

}  // namespace platform::detail
