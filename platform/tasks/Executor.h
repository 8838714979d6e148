#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class RunLoop;

// Where the jobs of tasks run. A job never runs inside post(): it runs later,
// when the executor's owner gets to it, so that posting is safe from any
// thread and from inside another job.
class ORVEXSDKKIT_EXPORT Executor {
public:
    using Job = std::function<void()>;
    virtual ~Executor() = default;
    virtual void post(Job job) = 0;
};

using ExecutorPtr = std::shared_ptr<Executor>;

// The host's main executor: the main run loop, driven by the host's event loop
// (by the test thread in tests).
ORVEXSDKKIT_EXPORT ExecutorPtr mainExecutor();
// An executor over any run loop; the loop must outlive it.
ORVEXSDKKIT_EXPORT ExecutorPtr runLoopExecutor(RunLoop& loop);
// The process-wide worker threads shared with the dispatch queues.
ORVEXSDKKIT_EXPORT ExecutorPtr backgroundExecutor();

// Runs the jobs posted to it one at a time, in order, on a base executor: the
// execution context of an actor. Whatever base it stands on, two of its jobs
// never overlap.
class ORVEXSDKKIT_EXPORT SerialExecutor final : public Executor, public std::enable_shared_from_this<SerialExecutor> {
public:
    explicit SerialExecutor(ExecutorPtr base);
    void post(Job job) override;
    // True while one of this executor's jobs runs on the calling thread.
    bool isCurrent() const;

private:
    void drain();

    ExecutorPtr base_;
    std::mutex mutex_;
    std::deque<Job> jobs_;
    bool scheduled_ = false;
};

}  // namespace platform
