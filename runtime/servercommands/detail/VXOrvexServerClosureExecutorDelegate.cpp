#include <OrvexSDKKit/runtime/servercommands/detail/VXOrvexServerClosureExecutorDelegate.h>

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Installing or removing the delegate reads and then writes the executor's
// delegate; this lock makes the pair atomic against another thread doing the
// same on that executor, so that a delegate that is leaving can never take
// away one that a new call has just installed. Striped by executor; held only
// around the executor's delegate accessors. Recursive, in case a host's
// accessor reports to the delegate on the spot.
std::recursive_mutex& installationLock(const VXOrvexServerExecutor& executor) {
    static auto& locks = *new std::array<std::recursive_mutex, 16>();
    auto address = reinterpret_cast<std::uintptr_t>(&executor);
    return locks[std::hash<std::uintptr_t>{}(address >> 4) % locks.size()];
}

std::shared_ptr<VXOrvexServerExecutor> strongReference(VXOrvexServerExecutor& executor) {
    return std::static_pointer_cast<VXOrvexServerExecutor>(executor.weak_from_this().lock());
}

}  // namespace

// What the delegate stores for one call: the caller's completion, the
// delegate it is stored in (held strongly, so that the delegate lives while it
// has calls) and the executor (weakly).
class VXOrvexServerClosureExecutorDelegate::CompletionWrapper {
public:
    CompletionWrapper(VXOrvexServerExecutor::Completion completion, std::weak_ptr<VXOrvexServerExecutor> executor)
        : completion_(std::move(completion)), executor_(std::move(executor)) {}

    // Taken out of the table before it runs, so it runs at most once.
    void run(const std::shared_ptr<VXOrvexServerResponse>& response) noexcept {
        if (completion_) completion_(response);
        auto delegate = std::move(delegate_);
        if (!delegate || !delegate->finishRunning()) return;
        if (auto executor = executor_.lock()) delegate->leave(*executor);
    }

    std::shared_ptr<VXOrvexServerClosureExecutorDelegate> delegate_;

private:
    VXOrvexServerExecutor::Completion completion_;
    std::weak_ptr<VXOrvexServerExecutor> executor_;
};

void VXOrvexServerClosureExecutorDelegate::execute(VXOrvexServerExecutor& executor,
                                                   VXOrvexServerExecutor::Completion completion) {
    auto wrapper = std::make_shared<CompletionWrapper>(std::move(completion), strongReference(executor));
    WrapperPtr dropped;
    {
        std::lock_guard installation(installationLock(executor));
        auto current = std::dynamic_pointer_cast<VXOrvexServerClosureExecutorDelegate>(executor.delegate());
        if (!current || !current->adopt(wrapper, dropped)) {
            // Waiting before it is installed, so that a report arriving from
            // inside setDelegate already finds it.
            auto fresh = std::make_shared<VXOrvexServerClosureExecutorDelegate>();
            wrapper->delegate_ = fresh;
            fresh->completionForNextRequest_ = wrapper;
            executor.setDelegate(fresh);
        }
    }
    dropped.reset();
    // Registered first, so that a host reporting from inside execute finds it.
    executor.execute();
}

bool VXOrvexServerClosureExecutorDelegate::adopt(const WrapperPtr& wrapper, WrapperPtr& dropped) {
    std::lock_guard guard(lock_);
    if (leaving_) return false;
    wrapper->delegate_ = shared_from_this();
    dropped = std::exchange(completionForNextRequest_, wrapper);
    return true;
}

void VXOrvexServerClosureExecutorDelegate::executorDidSendRequest(
    const std::shared_ptr<VXOrvexServerExecutor>&, const std::shared_ptr<VXOrvexServerRequest>& request) {
    if (!request) return;
    WrapperPtr dropped;
    {
        // Taking the waiting completion and filing it is one step: a response
        // racing in between would otherwise find nothing and be ignored.
        std::lock_guard guard(lock_);
        if (!completionForNextRequest_) return;
        auto& filed = mappedCompletions_[request->requestID()];
        dropped = std::exchange(filed, std::move(completionForNextRequest_));
    }
}

void VXOrvexServerClosureExecutorDelegate::executorDidReceiveResponse(
    const std::shared_ptr<VXOrvexServerExecutor>&, const std::shared_ptr<VXOrvexServerResponse>& response) {
    if (!response) return;
    auto requestID = response->requestID();
    WrapperPtr wrapper;
    {
        // Taken out, not copied: a second delivery of the same response, even
        // at the same moment on another thread, finds nothing.
        std::lock_guard guard(lock_);
        auto found = mappedCompletions_.find(requestID);
        if (found == mappedCompletions_.end()) return;
        wrapper = std::move(found->second);
        mappedCompletions_.erase(found);
        ++running_;
    }
    wrapper->run(response);
}

bool VXOrvexServerClosureExecutorDelegate::finishRunning() {
    std::lock_guard guard(lock_);
    --running_;
    if (leaving_ || completionForNextRequest_ || !mappedCompletions_.empty() || running_ != 0) return false;
    leaving_ = true;
    return true;
}

void VXOrvexServerClosureExecutorDelegate::leave(VXOrvexServerExecutor& executor) {
    std::lock_guard installation(installationLock(executor));
    // Another delegate may have been installed since: leave that one alone.
    if (executor.delegate().get() == this) executor.setDelegate(nullptr);
}
