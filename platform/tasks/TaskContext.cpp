#include <OrvexSDKKit/platform/tasks/TaskContext.h>

#include <OrvexSDKKit/platform/base/Fatal.h>

namespace platform {

namespace {

thread_local TaskContextPtr runningTask;

}  // namespace

TaskContext::TaskContext(ExecutorPtr executor) : executor_(executor ? std::move(executor) : mainExecutor()) {}

TaskContextPtr TaskContext::current() { return runningTask; }

TaskContextPtr TaskContext::requireCurrent() {
    if (!runningTask) fatal("an asynchronous function was awaited outside a task");
    return runningTask;
}

void TaskContext::cancel() {
    // The lock is held while the handlers run, so that a handler being removed
    // on another thread is never left half-run, and a handler that cancels its
    // own task again (same thread, recursive lock) finds the flag set.
    std::lock_guard lock(mutex_);
    if (cancelled_.exchange(true, std::memory_order_acq_rel)) return;
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& [id, handler] : handlers) handler();
}

TaskContext::HandlerID TaskContext::addCancellationHandler(std::function<void()> handler) {
    std::unique_lock lock(mutex_);
    if (isCancelled()) {
        lock.unlock();
        handler();
        return 0;
    }
    auto id = nextHandler_++;
    handlers_.emplace(id, std::move(handler));
    return id;
}

void TaskContext::removeCancellationHandler(HandlerID id) {
    if (id == 0) return;
    std::lock_guard lock(mutex_);
    handlers_.erase(id);
}

ExecutorPtr TaskContext::executor() const {
    std::lock_guard lock(executorMutex_);
    return executor_;
}

void TaskContext::setExecutor(ExecutorPtr executor) {
    std::lock_guard lock(executorMutex_);
    executor_ = std::move(executor);
}

void TaskContext::resume(std::coroutine_handle<> coroutine) {
    run(executor(), [coroutine] { coroutine.resume(); });
}

void TaskContext::run(const ExecutorPtr& executor, std::function<void()> body) {
    executor->post([self = shared_from_this(), body = std::move(body)] {
        CurrentTaskScope scope(self);
        body();
    });
}

CurrentTaskScope::CurrentTaskScope(TaskContextPtr context) : outer_(std::move(runningTask)) {
    runningTask = std::move(context);
}

CurrentTaskScope::~CurrentTaskScope() { runningTask = std::move(outer_); }

}  // namespace platform
