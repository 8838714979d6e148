#pragma once

// A scriptable host executor and response for the server command tests. The
// executor guards its delegate as a host must, since reports and calls come
// from several threads.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerExecutor.h>

namespace servertest {

class FakeResponse : public VXOrvexServerResponse {
public:
    FakeResponse(platform::UUID requestID, std::int64_t status, platform::ErrorPtr error)
        : requestID_(requestID), status_(status), error_(std::move(error)) {}
    platform::UUID requestID() const override { return requestID_; }
    std::int64_t status() const override { return status_; }
    platform::ErrorPtr error() const override { return error_; }
    std::shared_ptr<VXOrvexServerResponseDataTable> metadataTable() const override { return nullptr; }
    std::shared_ptr<VXOrvexServerResponseDataTable> resultTable() const override { return nullptr; }

private:
    platform::UUID requestID_;
    std::int64_t status_;
    platform::ErrorPtr error_;
};

class FakeExecutor : public VXOrvexServerExecutor {
public:
    using VXOrvexServerExecutor::execute;

    FakeExecutor() = default;
    FakeExecutor(std::shared_ptr<VXOrvexServerEndpoint> endpoint, std::shared_ptr<VXOrvexServerCommand> command)
        : endpoint_(std::move(endpoint)), command_(std::move(command)) {}

    // What the host does when a call is started; nothing by default.
    std::function<void(FakeExecutor&)> onExecute;
    // What the host does whenever its delegate is read, before answering;
    // nothing by default. Set before any other thread uses the executor.
    std::function<void()> onDelegateRead;

    std::shared_ptr<VXOrvexServerEndpoint> endpoint() const override { return endpoint_; }
    std::shared_ptr<VXOrvexServerTarget> target() const override { return nullptr; }
    std::shared_ptr<VXOrvexServerCommand> command() const override { return command_; }
    std::shared_ptr<VXOrvexServerExecutorDelegate> delegate() const override {
        if (onDelegateRead) onDelegateRead();
        std::lock_guard guard(mutex_);
        return delegate_.lock();
    }
    void setDelegate(const std::shared_ptr<VXOrvexServerExecutorDelegate>& delegate) override {
        std::lock_guard guard(mutex_);
        delegate_ = delegate;
    }
    void execute() override {
        ++executeCount;
        if (onExecute) onExecute(*this);
    }

    void reportSent(const platform::UUID& requestID) {
        if (auto delegate = this->delegate()) {
            delegate->executorDidSendRequest(self(), std::make_shared<VXOrvexServerRequest>(requestID));
        }
    }
    void reportResponse(const platform::UUID& requestID, std::int64_t status = 0, platform::ErrorPtr error = nullptr) {
        if (auto delegate = this->delegate()) {
            delegate->executorDidReceiveResponse(self(), std::make_shared<FakeResponse>(requestID, status, error));
        }
    }

    std::atomic<int> executeCount{0};

private:
    std::shared_ptr<FakeExecutor> self() { return std::static_pointer_cast<FakeExecutor>(shared_from_this()); }

    std::shared_ptr<VXOrvexServerEndpoint> endpoint_;
    std::shared_ptr<VXOrvexServerCommand> command_;
    mutable std::mutex mutex_;
    std::weak_ptr<VXOrvexServerExecutorDelegate> delegate_;
};

}  // namespace servertest
