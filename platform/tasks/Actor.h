#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/tasks/Executor.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform {

// An object whose members are touched only on its own serial executor. Its
// asynchronous members begin with `co_await enter();`: the calling task moves
// onto the actor's executor, and comes back to its own when the member
// returns. While a member is suspended (awaiting something else) other
// members may run: the actor is re-entrant at suspension points, and only at
// those.
class ORVEXSDKKIT_EXPORT Actor {
public:
    // The actor's jobs run one at a time on `base` (the worker threads when
    // none is given; tests give the main executor and drive it).
    explicit Actor(ExecutorPtr base = {});
    virtual ~Actor() = default;

    const std::shared_ptr<SerialExecutor>& actorExecutor() const { return executor_; }
    ResumeOn enter() const { return resumeOn(executor_); }
    // True while the calling thread runs one of the actor's jobs.
    bool isIsolated() const { return executor_->isCurrent(); }

private:
    std::shared_ptr<SerialExecutor> executor_;
};

}  // namespace platform
