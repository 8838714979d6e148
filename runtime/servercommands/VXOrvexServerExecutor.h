#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCommand.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerEndpoint.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerRequest.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerResponse.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerTarget.h>

class VXOrvexServerExecutor;

// Receives an executor's two reports about a call: that it went out, and
// later its response. The host may report on any thread.
class ORVEXSDKKIT_EXPORT VXOrvexServerExecutorDelegate {
public:
    virtual ~VXOrvexServerExecutorDelegate() = default;
    virtual void executorDidSendRequest(const std::shared_ptr<VXOrvexServerExecutor>& executor,
                                        const std::shared_ptr<VXOrvexServerRequest>& request) = 0;
    virtual void executorDidReceiveResponse(const std::shared_ptr<VXOrvexServerExecutor>& executor,
                                            const std::shared_ptr<VXOrvexServerResponse>& response) = 0;
};

// One prepared server call, made only by the host's server service. It is a
// platform object, held by std::shared_ptr, so that a call can keep a weak
// reference to its executor.
class ORVEXSDKKIT_EXPORT VXOrvexServerExecutor : public platform::Object {
public:
    using Completion = std::function<void(const std::shared_ptr<VXOrvexServerResponse>&)>;

    virtual std::shared_ptr<VXOrvexServerEndpoint> endpoint() const = 0;
    // Null when the call has no target.
    virtual std::shared_ptr<VXOrvexServerTarget> target() const = 0;
    virtual std::shared_ptr<VXOrvexServerCommand> command() const = 0;
    // The executor holds its delegate weakly.
    virtual std::shared_ptr<VXOrvexServerExecutorDelegate> delegate() const = 0;
    virtual void setDelegate(const std::shared_ptr<VXOrvexServerExecutorDelegate>& delegate) = 0;
    // Starts the call; the results arrive through the delegate.
    virtual void execute() = 0;

    // Starts the call and runs `completion` once with its response, on the
    // thread that delivers it (possibly before this returns). Installs a
    // delegate of the framework's own for as long as calls are pending,
    // replacing any other delegate. A second call started before the host has
    // reported the first as sent replaces the first, whose completion never
    // runs. The completion must not throw: an exception leaving it ends the
    // program, since it would otherwise escape into the host's report.
    // (An executor class that overrides execute() brings this one back into
    // its own scope with `using VXOrvexServerExecutor::execute;`.)
    void execute(Completion completion);
};
