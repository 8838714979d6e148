#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include <OrvexSDKKit/platform/processes/ChildProcess.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/process/VXProcessConfiguration.h>
#include <OrvexSDKKit/runtime/process/VXProcessDelegate.h>

// Runs one child process at a time and passes everything it writes to
// standard output and standard error to the delegate, then tells the delegate
// that the child has exited. Hold the runner in a std::shared_ptr: its
// watchers reach it weakly, so a runner that is released ends its child and
// makes no further delegate calls.
//
// The final read after the exit takes what the pipes hold at that moment and
// waits for nothing more, so a grandchild that keeps a pipe open cannot hold
// back the exit report.
class ORVEXSDKKIT_EXPORT VXProcess : public platform::Object {
public:
    explicit VXProcess(std::shared_ptr<VXProcessConfiguration> configuration);
    VXProcess() = delete;
    ~VXProcess() override;

    // One error object each, made on first use: code 0, the framework's
    // domain.
    static const platform::ErrorPtr& processNotStartedError();  // "The process has not been started."
    static const platform::ErrorPtr& processNotRunningError();  // "The process is not running."
    static const platform::ErrorPtr& processNotExitedError();   // "The process has not exited."

    const std::shared_ptr<VXProcessConfiguration>& configuration() const { return configuration_; }

    // Held weakly.
    virtual std::shared_ptr<VXProcessDelegate> delegate() const;
    virtual void setDelegate(const std::shared_ptr<VXProcessDelegate>& delegate);

    // Launches the child as the configuration says now. Raises the launch
    // error unchanged when it cannot start. A child still running from an
    // earlier start is let go as if the runner were released: it is asked to
    // end and reports nothing more.
    virtual void start();
    // Asks the running child to end; its exit is reported later. Raises
    // processNotRunningError() when no child runs.
    virtual void stop();
    virtual bool isRunning() const;
    virtual std::optional<platform::Number> exitCodeWithError(platform::ErrorPtr* error) const;
    virtual std::optional<platform::Number> processIdentifierWithError(platform::ErrorPtr* error) const;
    // The exit code, or the number of the signal that ended the child.
    // Raises processNotStartedError() before a successful launch (also after a
    // failed one) and processNotExitedError() while the child runs.
    virtual std::int32_t exitCode() const;
    // Raises processNotStartedError() before a successful launch and
    // processNotRunningError() once the child has ended.
    virtual std::int32_t processIdentifier() const;

    bool startWithError(platform::ErrorPtr* error);
    bool stopWithError(platform::ErrorPtr* error);

private:
    using Generation = std::uint64_t;
    using PipePtr = std::shared_ptr<platform::Pipe>;

    std::shared_ptr<platform::ChildProcess> currentTask() const;
    static void letGo(const std::shared_ptr<platform::ChildProcess>& task, const PipePtr& out, const PipePtr& err);
    void didRead(Generation generation, const platform::Data& data);
    void childDidExit(Generation generation, platform::ChildProcess& task, const PipePtr& out, const PipePtr& err);
    void drain(Generation generation, const PipePtr& pipe);
    // Calls the delegate, unless the call belongs to a child that a later
    // start replaced or there is no delegate.
    template <class Call>
    void notify(Generation generation, Call call);

    const std::shared_ptr<VXProcessConfiguration> configuration_;
    mutable std::mutex mutex_;  // never held while the delegate runs
    std::weak_ptr<VXProcessDelegate> delegate_;
    std::shared_ptr<platform::ChildProcess> process_;
    PipePtr standardOutPipe_;
    PipePtr standardErrorPipe_;
    Generation generation_ = 0;
};
