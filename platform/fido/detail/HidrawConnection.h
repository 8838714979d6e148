#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <fido.h>

#include <OrvexSDKKit/platform/fido/HidDeviceSource.h>
#include <OrvexSDKKit/platform/fido/KeyConnection.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/detail/HidrawChannel.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>

namespace platform::fido::detail {

// Wipes a PIN's bytes, wherever the text is going next.
struct WipedOnExit {
    std::string& text;
    ~WipedOnExit();
};

// One thread for one connection's blocking libfido2 calls, run in order.
class Worker {
public:
    Worker();
    ~Worker();
    void post(std::function<void()> job);
    // Runs what is queued, then ends and joins the thread.
    void stop();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

// One key's connection: the libfido2 device on our channel, its worker
// thread, and the closing that wakes and joins the worker before anything is
// freed.
class HidrawConnection final : public KeyConnection, public std::enable_shared_from_this<HidrawConnection> {
public:
    HidrawConnection(std::string path, int descriptor, int answerTimeout);
    ~HidrawConnection() override;

    // Once owned: the removal may be reported on udev's thread at any time,
    // so it reaches the connection weakly.
    void watchRemoval(HidDeviceSource& devices);

    Task<void> close(std::exception_ptr error) override;
    Task<std::exception_ptr> waitUntilClosed() override;
    bool isClosed() const override;

    // Runs `job` on the worker; the awaiting task continues with its answer.
    template <class T>
    Task<T> onWorker(std::function<T()> job) {
        auto run = [this, job = std::move(job)](Continuation<T> answer) mutable {
            if (isClosed()) {
                answer.resumeThrowing(gone());
                return;
            }
            worker_.post([job = std::move(job), answer]() mutable {
                try {
                    if constexpr (std::is_void_v<T>) {
                        job();
                        answer.resume();
                    } else {
                        answer.resume(job());
                    }
                } catch (...) {
                    answer.resumeThrowing(std::current_exception());
                }
            });
        };
        co_return co_await withCheckedContinuation<T>(std::move(run));
    }

    // A libfido2 result as the session's error: a failed transfer counts as a
    // lost key only when the connection has really closed, so that a faulty
    // key cannot pass for an absent one; an answer our channel refused is an
    // invalid response, with the reason.
    KeySessionError sessionError(int result);
    // Why the key's answer to the last request was refused, once.
    std::optional<std::string> takeRefusal() { return channel_.takeRefusal(); }
    bool isGone() const { return isClosed() || channel_.isGone(); }

    // Worker only.
    fido_dev_t* device() const { return device_; }
    void openDevice();
    int answerTimeout() const { return answerTimeout_; }

    HidrawChannel& channel() { return channel_; }

private:
    static KeySessionError gone();
    void markClosed(std::exception_ptr error);
    void tearDown();

    const std::string path_;
    const int answerTimeout_;
    mutable std::mutex mutex_;
    bool closed_ = false;
    std::exception_ptr closingError_;
    std::vector<Continuation<std::exception_ptr>> waiters_;
    HidrawChannel channel_;
    std::atomic<fido_dev_t*> device_ = nullptr;
    std::mutex tearDownMutex_;
    std::shared_ptr<void> removal_;
    // Last, so that it is stopped (by tearDown) before anything above goes.
    Worker worker_;
};

}  // namespace platform::fido::detail
