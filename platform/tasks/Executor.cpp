/*
 * Lets jobs be posted to a run loop, to the worker pool, or in strict order on top of another
 * executor. The serial executor queues jobs itself and keeps at most one drain outstanding on its
 * base: the first post starts it, and each drain runs one job, then posts the next drain or goes
 * idle.
 */
#include <OrvexSDKKit/platform/tasks/Executor.h>

#include <boost/asio/post.hpp>

#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/threads/detail/WorkerPool.h>

namespace platform {

namespace {

class RunLoopExecutor final : public Executor {
public:
    explicit RunLoopExecutor(RunLoop& loop) : loop_(loop) {}
    void post(Job job) override { loop_.post(std::move(job)); }

private:
    RunLoop& loop_;
};

class WorkerPoolExecutor final : public Executor {
public:
    void post(Job job) override { boost::asio::post(detail::workerPool(), std::move(job)); }
};

thread_local const SerialExecutor* runningSerialExecutor = nullptr;

}  // namespace

ExecutorPtr mainExecutor() {
    static auto& executor = *new ExecutorPtr(std::make_shared<RunLoopExecutor>(RunLoop::main()));
    return executor;
}

ExecutorPtr runLoopExecutor(RunLoop& loop) { return std::make_shared<RunLoopExecutor>(loop); }

ExecutorPtr backgroundExecutor() {
    static auto& executor = *new ExecutorPtr(std::make_shared<WorkerPoolExecutor>());
    return executor;
}

SerialExecutor::SerialExecutor(ExecutorPtr base) : base_(base ? std::move(base) : backgroundExecutor()) {}

void SerialExecutor::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Jobs A and B posted together need one drain: A sets the flag, B only joins the queue,
        // and A's turn posts again for B.
        if (scheduled_) return;
        scheduled_ = true;
    }
    base_->post([self = shared_from_this()] { self->drain(); });
}

bool SerialExecutor::isCurrent() const { return runningSerialExecutor == this; }

void SerialExecutor::drain() {
    // One job per turn of the base executor, so that a busy actor does not
    // starve the other work of a shared run loop.
    Job job;
    {
        std::lock_guard lock(mutex_);
        // Never empty here: the flag is set only after a push and cleared only on an empty queue.
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // Put back what the job may leave behind, even when it throws.
    struct Turn {
        SerialExecutor& executor;
        const SerialExecutor* outer = runningSerialExecutor;
        explicit Turn(SerialExecutor& e) : executor(e) { runningSerialExecutor = &e; }
        ~Turn() {
            runningSerialExecutor = outer;
            {
                // The test and the clearing share one lock: a post slipping between them would see
                // the flag still set and leave its job stranded.
                std::lock_guard lock(executor.mutex_);
                if (executor.jobs_.empty()) {
                    executor.scheduled_ = false;
                    return;
                }
            }
            executor.base_->post([self = executor.shared_from_this()] { self->drain(); });
        }
    } turn(*this);
    job();
}

}  // namespace platform
