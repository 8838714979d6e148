#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include <OrvexSDKKit/platform/tasks/CancellationError.h>
#include <OrvexSDKKit/platform/tasks/TaskContext.h>

namespace platform {

template <class T = void>
class Task;

namespace detail {

struct ORVEXSDKKIT_EXPORT TaskPromiseBase {
    std::coroutine_handle<> continuation;
    TaskContextPtr context;
    ExecutorPtr callerExecutor;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // The awaiting coroutine continues where it was running: at once when the
    // callee ended on the same executor, else in a job on the caller's
    // executor (a call into an actor comes back out of it).
    struct ORVEXSDKKIT_EXPORT FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            TaskPromiseBase& promise = self.promise();
            if (!promise.continuation) return std::noop_coroutine();
            if (promise.context->executor() == promise.callerExecutor) return promise.continuation;
            // Once the caller is posted it may run, and free this frame, on
            // another thread: only locals from here on.
            auto context = promise.context;
            auto caller = promise.continuation;
            context->setExecutor(promise.callerExecutor);
            context->resume(caller);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T take() {
        if (exception) std::rethrow_exception(exception);
        return std::move(*value);
    }
};

template <>
struct ORVEXSDKKIT_EXPORT TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void take() {
        if (exception) std::rethrow_exception(exception);
    }
};

}  // namespace detail

// An asynchronous function: a C++20 coroutine that starts when it is awaited
// and runs as part of the awaiting task (sharing its cancellation). A task of
// its own is made with spawn() (TaskHandle.h).
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool isValid() const noexcept { return static_cast<bool>(handle_); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
            auto& promise = handle.promise();
            promise.continuation = caller;
            promise.context = TaskContext::requireCurrent();
            promise.callerExecutor = promise.context->executor();
            return handle;
        }
        T await_resume() { return handle.promise().take(); }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void reset() noexcept {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

// Moves the awaiting task onto `executor`; it stays there until the
// asynchronous function that moved it returns (then its caller continues on
// its own executor) or it moves again.
struct ORVEXSDKKIT_EXPORT ResumeOn {
    ExecutorPtr executor;
    bool await_ready() const { return TaskContext::requireCurrent()->executor() == executor; }
    void await_suspend(std::coroutine_handle<> self) const {
        auto context = TaskContext::requireCurrent();
        context->setExecutor(executor);
        context->resume(self);
    }
    void await_resume() const noexcept {}
};

[[nodiscard]] inline ResumeOn resumeOn(ExecutorPtr executor) { return ResumeOn{std::move(executor)}; }

}  // namespace platform
