#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

namespace detail {

// What a spawned task ends with, for everybody who asks.
template <class T>
class TaskOutcome {
public:
    bool isFinished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }
    void finish(std::optional<ContinuationValue<T>> value, std::exception_ptr exception) {
        std::vector<Continuation<void>> waiters;
        {
            std::lock_guard lock(mutex_);
            value_ = std::move(value);
            exception_ = std::move(exception);
            finished_ = true;
            waiters.swap(waiters_);
        }
        for (auto& waiter : waiters) waiter.resume();
    }
    void whenFinished(Continuation<void> waiter) {
        {
            std::lock_guard lock(mutex_);
            if (!finished_) {
                waiters_.push_back(std::move(waiter));
                return;
            }
        }
        waiter.resume();
    }
    T result() const {
        std::lock_guard lock(mutex_);
        if (!finished_) throw std::logic_error("the task has not finished");
        if (exception_) std::rethrow_exception(exception_);
        if constexpr (!std::is_void_v<T>) return *value_;
    }

private:
    mutable std::mutex mutex_;
    bool finished_ = false;
    std::optional<ContinuationValue<T>> value_;
    std::exception_ptr exception_;
    std::vector<Continuation<void>> waiters_;
};

// The root of a spawned task: runs the task's function and records how it
// ended; its frame frees itself at the end.
struct ORVEXSDKKIT_EXPORT DetachedRun {
    struct promise_type {
        DetachedRun get_return_object() noexcept {
            return DetachedRun{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

template <class T>
DetachedRun runToEnd(Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    std::optional<ContinuationValue<T>> value;
    std::exception_ptr exception;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            value.emplace();
        } else {
            value.emplace(co_await std::move(task));
        }
    } catch (...) {
        exception = std::current_exception();
    }
    outcome->finish(std::move(value), std::move(exception));
}

}  // namespace detail

// The handle of a task made by spawn(). Dropping it neither cancels nor
// detaches anything: the task runs to its end either way.
template <class T = void>
class TaskHandle {
public:
    TaskHandle(TaskContextPtr context, std::shared_ptr<detail::TaskOutcome<T>> outcome)
        : context_(std::move(context)), outcome_(std::move(outcome)) {}

    // A request: the task's code sees it through isTaskCancelled(), its
    // cancellation handlers and the runtime's waits.
    void cancel() const { context_->cancel(); }
    bool isCancelled() const { return context_->isCancelled(); }
    bool isFinished() const { return outcome_->isFinished(); }

    // Waits for the task's end and answers its value or rethrows its error.
    // Cancelling the waiting task does not cancel this one.
    Task<T> value() const { return awaitOutcome(outcome_); }
    // The value of a finished task (for code outside tasks: a host's loop, a
    // test); throws std::logic_error while the task still runs.
    T result() const { return outcome_->result(); }

    const TaskContextPtr& context() const { return context_; }

private:
    // Static, with the outcome by value: the awaiting may start after this
    // handle is gone.
    static Task<T> awaitOutcome(std::shared_ptr<detail::TaskOutcome<T>> outcome) {
        if (!outcome->isFinished()) {
            auto registerWaiter = [outcome](Continuation<void> waiter) { outcome->whenFinished(std::move(waiter)); };
            co_await withCheckedContinuation<void>(std::move(registerWaiter));
        }
        co_return outcome->result();
    }

    TaskContextPtr context_;
    std::shared_ptr<detail::TaskOutcome<T>> outcome_;
};

// Starts `task` as a task of its own, in a job on `executor` (the main
// executor when none is given). Nothing of it runs inside spawn().
template <class T>
TaskHandle<T> spawn(Task<T> task, ExecutorPtr executor = {}) {
    if (!executor) executor = mainExecutor();
    auto context = std::make_shared<TaskContext>(executor);
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    auto root = detail::runToEnd<T>(std::move(task), outcome).handle;
    context->resume(root);
    return TaskHandle<T>(std::move(context), std::move(outcome));
}

}  // namespace platform
