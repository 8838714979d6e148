#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <utility>

#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

// Whether the task running on this thread was asked to cancel (false outside
// tasks).
ORVEXSDKKIT_EXPORT bool isTaskCancelled();
// Throws CancellationError when the current task was asked to cancel.
ORVEXSDKKIT_EXPORT void checkCancellation();

// Installs a cancellation handler on the current task for the lifetime of the
// object. When the task is already cancelled the handler runs at once, inside
// the constructor. The handler may run on any thread, so what it touches must
// be safe for that; the destructor waits for a run in progress.
class ORVEXSDKKIT_EXPORT TaskCancellationHandler {
public:
    explicit TaskCancellationHandler(std::function<void()> onCancel);
    ~TaskCancellationHandler();
    TaskCancellationHandler(const TaskCancellationHandler&) = delete;
    TaskCancellationHandler& operator=(const TaskCancellationHandler&) = delete;

private:
    TaskContextPtr context_;
    TaskContext::HandlerID id_ = 0;
};

// Runs `operation` with `onCancel` installed as the current task's
// cancellation handler for exactly as long as it runs.
template <class T, class OnCancel>
Task<T> withTaskCancellationHandler(Task<T> operation, OnCancel onCancel) {
    TaskCancellationHandler handler{std::function<void()>(std::move(onCancel))};
    co_return co_await std::move(operation);
}

}  // namespace platform
