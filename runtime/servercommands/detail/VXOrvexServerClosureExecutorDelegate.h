#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerExecutor.h>

// The delegate behind VXOrvexServerExecutor::execute(completion): it pairs
// each response with the completion of the call it answers, by request
// identifier, and takes itself off the executor when nothing is pending.
//
// Each completion is waiting (started, not yet reported as sent), filed
// (reported as sent, under its request identifier), running, or done. The
// stored completions keep the delegate alive, since the executor holds it only
// weakly; the last one to finish lets it go.
class VXOrvexServerClosureExecutorDelegate final
    : public VXOrvexServerExecutorDelegate,
      public std::enable_shared_from_this<VXOrvexServerClosureExecutorDelegate> {
public:
    static void execute(VXOrvexServerExecutor& executor, VXOrvexServerExecutor::Completion completion);

    void executorDidSendRequest(const std::shared_ptr<VXOrvexServerExecutor>& executor,
                                const std::shared_ptr<VXOrvexServerRequest>& request) override;
    void executorDidReceiveResponse(const std::shared_ptr<VXOrvexServerExecutor>& executor,
                                    const std::shared_ptr<VXOrvexServerResponse>& response) override;

private:
    class CompletionWrapper;
    using WrapperPtr = std::shared_ptr<CompletionWrapper>;

    // Makes `wrapper` the waiting completion unless this delegate has already
    // decided to leave its executor. The completion it replaces comes back in
    // `dropped`, to be released outside the lock.
    bool adopt(const WrapperPtr& wrapper, WrapperPtr& dropped);
    // Called when a running completion has finished. True when nothing is left
    // and the delegate is to leave its executor; the decision is final.
    bool finishRunning();
    void leave(VXOrvexServerExecutor& executor);

    // Guards everything below. Never held while a completion runs or the
    // executor is called.
    std::mutex lock_;
    WrapperPtr completionForNextRequest_;
    std::unordered_map<platform::UUID, WrapperPtr> mappedCompletions_;
    std::size_t running_ = 0;
    bool leaving_ = false;
};
