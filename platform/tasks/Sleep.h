#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <coroutine>

#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

class RunLoop;

// Suspends the current task for `seconds` on the clock of `timers` (the main
// run loop's unless told otherwise, so tests move a virtual clock instead of
// waiting). Cancellation ends the wait at once with CancellationError; a task
// that is already cancelled does not wait at all.
ORVEXSDKKIT_EXPORT Task<void> sleep(double seconds);
ORVEXSDKKIT_EXPORT Task<void> sleep(double seconds, RunLoop& timers);
// The same until a moment of that clock.
ORVEXSDKKIT_EXPORT Task<void> sleepUntil(double deadline, RunLoop& timers);

// Lets the other jobs of the current executor run before the task goes on.
struct ORVEXSDKKIT_EXPORT YieldAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const { TaskContext::requireCurrent()->resume(self); }
    void await_resume() const noexcept {}
};

[[nodiscard]] inline YieldAwaiter yield() { return {}; }

}  // namespace platform
