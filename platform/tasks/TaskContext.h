#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <OrvexSDKKit/platform/tasks/Executor.h>

namespace platform {

// What one task shares across all the coroutines it runs through: whether it
// was asked to cancel, the handlers that want to hear of it, and the executor
// its code currently runs on (it moves when the task enters an actor).
class ORVEXSDKKIT_EXPORT TaskContext : public std::enable_shared_from_this<TaskContext> {
public:
    using HandlerID = std::uint64_t;

    explicit TaskContext(ExecutorPtr executor);
    TaskContext(const TaskContext&) = delete;
    TaskContext& operator=(const TaskContext&) = delete;

    // The task whose code runs on this thread right now; null outside tasks.
    static std::shared_ptr<TaskContext> current();
    // The same for code that can only run inside a task (awaiting): outside
    // one it stops the program, since nothing would say which task's
    // cancellation applies or where to resume.
    static std::shared_ptr<TaskContext> requireCurrent();

    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }
    // A request only: the task's code decides what to do about it. Runs the
    // installed handlers on the calling thread, once; later calls do nothing.
    void cancel();

    // Installs a handler for the task's cancellation. When the task is already
    // cancelled the handler runs at once, on this thread, and the answer is 0.
    // A handler may run on any thread; removing it waits for a run in progress.
    HandlerID addCancellationHandler(std::function<void()> handler);
    void removeCancellationHandler(HandlerID id);

    ExecutorPtr executor() const;
    void setExecutor(ExecutorPtr executor);

    // Resumes `coroutine` as this task, in a job on the task's executor.
    void resume(std::coroutine_handle<> coroutine);
    // Runs `body` as this task, in a job on `executor`.
    void run(const ExecutorPtr& executor, std::function<void()> body);

private:
    std::atomic<bool> cancelled_{false};
    mutable std::recursive_mutex mutex_;
    std::map<HandlerID, std::function<void()>> handlers_;
    HandlerID nextHandler_ = 1;
    // Apart from the handlers' lock: a handler running under that lock may
    // wait for code that is resuming this task, which needs the executor.
    mutable std::mutex executorMutex_;
    ExecutorPtr executor_;
};

using TaskContextPtr = std::shared_ptr<TaskContext>;

// Marks the calling thread as running `context` for the scope's lifetime.
class ORVEXSDKKIT_EXPORT CurrentTaskScope {
public:
    explicit CurrentTaskScope(TaskContextPtr context);
    ~CurrentTaskScope();
    CurrentTaskScope(const CurrentTaskScope&) = delete;
    CurrentTaskScope& operator=(const CurrentTaskScope&) = delete;

private:
    TaskContextPtr outer_;
};

}  // namespace platform
