#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

namespace detail {

template <class T>
using ContinuationValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Where the answer waits for the suspended coroutine.
template <class T>
struct ContinuationSlot {
    std::mutex mutex;
    bool resumed = false;
    std::optional<ContinuationValue<T>> value;
    std::exception_ptr exception;
    std::coroutine_handle<> coroutine;
    TaskContextPtr context;

    void complete(std::optional<ContinuationValue<T>> result, std::exception_ptr failure) {
        {
            std::lock_guard lock(mutex);
            if (resumed) fatal("a continuation was resumed more than once");
            resumed = true;
            value = std::move(result);
            exception = std::move(failure);
        }
        // The task continues on its own executor, never inside the caller of
        // resume(), whatever thread that is.
        context->resume(coroutine);
    }
    // For a holder that goes away without answering.
    void abandon() {
        {
            std::lock_guard lock(mutex);
            if (resumed) return;
            resumed = true;
            exception = std::make_exception_ptr(CancellationError());
        }
        context->resume(coroutine);
    }
};

template <class T>
struct ContinuationTicket {
    std::shared_ptr<ContinuationSlot<T>> slot;
    explicit ContinuationTicket(std::shared_ptr<ContinuationSlot<T>> s) : slot(std::move(s)) {}
    ContinuationTicket(const ContinuationTicket&) = delete;
    ContinuationTicket& operator=(const ContinuationTicket&) = delete;
    ~ContinuationTicket() { slot->abandon(); }
};

}  // namespace detail

// The one way back into a suspended task (see withCheckedContinuation). It
// must be resumed exactly once: a second resume stops the program. When the
// last copy goes away unanswered, the waiting task continues with
// CancellationError, since nothing could ever answer it.
template <class T = void>
class Continuation {
public:
    using Value = detail::ContinuationValue<T>;

    explicit Continuation(std::shared_ptr<detail::ContinuationTicket<T>> ticket) : ticket_(std::move(ticket)) {}

    void resume(Value value) requires(!std::is_void_v<T>) { ticket_->slot->complete(std::move(value), nullptr); }
    void resume() requires std::is_void_v<T> { ticket_->slot->complete(std::monostate{}, nullptr); }
    void resumeThrowing(std::exception_ptr error) { ticket_->slot->complete(std::nullopt, std::move(error)); }
    template <class E>
    void resumeThrowing(E error) {
        resumeThrowing(std::make_exception_ptr(std::move(error)));
    }

private:
    std::shared_ptr<detail::ContinuationTicket<T>> ticket_;
};

// A continuation that several parties may race to resume: the first resume
// wins, the others do nothing and are told so.
template <class T = void>
class FirstResumeContinuation {
public:
    using Value = typename Continuation<T>::Value;

    explicit FirstResumeContinuation(Continuation<T> continuation)
        : state_(std::make_shared<State>(std::move(continuation))) {}

    bool resume(Value value) requires(!std::is_void_v<T>) {
        auto won = take();
        if (won) won->resume(std::move(value));
        return won.has_value();
    }
    bool resume() requires std::is_void_v<T> {
        auto won = take();
        if (won) won->resume();
        return won.has_value();
    }
    bool resumeThrowing(std::exception_ptr error) {
        auto won = take();
        if (won) won->resumeThrowing(std::move(error));
        return won.has_value();
    }
    template <class E>
    bool resumeThrowing(E error) {
        return resumeThrowing(std::make_exception_ptr(std::move(error)));
    }

private:
    struct State {
        explicit State(Continuation<T> c) : continuation(std::move(c)) {}
        std::mutex mutex;
        std::optional<Continuation<T>> continuation;
    };
    std::optional<Continuation<T>> take() {
        std::lock_guard lock(state_->mutex);
        return std::exchange(state_->continuation, std::nullopt);
    }
    std::shared_ptr<State> state_;
};

namespace detail {

template <class T, class Body>
struct ContinuationAwaiter {
    Body body;
    std::shared_ptr<ContinuationSlot<T>> slot = std::make_shared<ContinuationSlot<T>>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) {
        slot->coroutine = self;
        slot->context = TaskContext::requireCurrent();
        // The body may resume us at once and another thread may then run,
        // and free, this frame: it is moved out and run from locals.
        auto run = std::move(body);
        auto ticket = std::make_shared<ContinuationTicket<T>>(slot);
        run(Continuation<T>(std::move(ticket)));
    }
    T await_resume() {
        if (slot->exception) std::rethrow_exception(slot->exception);
        if constexpr (!std::is_void_v<T>) return std::move(*slot->value);
    }
};

}  // namespace detail

// Suspends the current task and hands `body` the continuation that resumes it;
// the task does not react to cancellation while it waits (install a
// cancellation handler for that).
template <class T = void, class Body>
detail::ContinuationAwaiter<T, std::decay_t<Body>> withCheckedContinuation(Body&& body) {
    return {std::forward<Body>(body)};
}

}  // namespace platform
