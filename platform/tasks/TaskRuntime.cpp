/*
 * Gives a task the view of its own cancellation and a wait that cancellation can end. sleep()
 * turns a duration into a deadline, and sleepUntil() suspends until either a run loop timer or the
 * cancellation handler calls the same wake, both working through a shared state under its mutex.
 */
#include <OrvexSDKKit/platform/tasks/Actor.h>
#include <OrvexSDKKit/platform/tasks/Cancellation.h>
#include <OrvexSDKKit/platform/tasks/CancellationError.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>
#include <OrvexSDKKit/platform/tasks/Sleep.h>

#include <cmath>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace platform {

const char* CancellationError::what() const noexcept { return "CancellationError"; }

bool isTaskCancelled() {
    auto context = TaskContext::current();
    return context && context->isCancelled();
}

void checkCancellation() {
    if (isTaskCancelled()) throw CancellationError();
}

TaskCancellationHandler::TaskCancellationHandler(std::function<void()> onCancel)
    : context_(TaskContext::requireCurrent()) {
    id_ = context_->addCancellationHandler(std::move(onCancel));
}

TaskCancellationHandler::~TaskCancellationHandler() { context_->removeCancellationHandler(id_); }

Task<void> sleep(double seconds) { return sleep(seconds, RunLoop::main()); }

Task<void> sleep(double seconds, RunLoop& timers) {
    // NaN would carry through the deadline into the delay and be armed as the 86400 fallback
    // instead of a zero wait.
    if (std::isnan(seconds)) seconds = 0;
    // The deadline is fixed at the call, not at the await: sleep(5) called at 100 and awaited at
    // 102 waits 3.
    return sleepUntil(timers.clock()->now() + seconds, timers);
}

Task<void> sleepUntil(double deadline, RunLoop& timers) {
    checkCancellation();
    // The timer and the cancellation race to end the wait; the first wins.
    struct Wait {
        std::mutex mutex;
        std::optional<FirstResumeContinuation<void>> continuation;
        std::optional<RunLoop::TimerID> timer;
    };
    auto wait = std::make_shared<Wait>();
    auto wake = [wait] {
        std::optional<FirstResumeContinuation<void>> continuation;
        {
            std::lock_guard lock(wait->mutex);
            continuation = wait->continuation;
        }
        if (continuation) continuation->resume();
    };
    {
        TaskCancellationHandler onCancel([wait, wake, &timers] {
            wake();
            std::lock_guard lock(wait->mutex);
            if (wait->timer) timers.cancel(*wait->timer);
        });
        auto arm = [wait, wake, deadline, &timers](Continuation<void> continuation) {
            std::lock_guard lock(wait->mutex);
            wait->continuation.emplace(std::move(continuation));
            // Cancelling sets the flag before it runs handlers. A handler that ran before the
            // continuation was stored woke nobody, so this check ends the wait; a later one finds
            // the continuation.
            if (isTaskCancelled()) {
                wait->continuation->resume();
                return;
            }
            double delay = deadline - timers.clock()->now();
            wait->timer = timers.schedule(std::isfinite(delay) ? delay : 86400.0, wake);
        };
        co_await withCheckedContinuation<void>(std::move(arm));
    }
    // Waking carries no reason, so the flag decides: a cancelled task gets the error even if the
    // timer fired first.
    checkCancellation();
}

Actor::Actor(ExecutorPtr base) : executor_(std::make_shared<SerialExecutor>(std::move(base))) {}

}  // namespace platform
