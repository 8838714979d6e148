#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/files/FileHandle.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

namespace detail {
struct ChildProcessState;
}

// One child process, started with posix_spawn: no shell is involved, the
// arguments reach the program exactly as given. Without an environment of its
// own the child inherits this process's; without pipes it shares this
// process's standard output and error. A background thread waits for the exit
// and calls the termination handler.
class ORVEXSDKKIT_EXPORT ChildProcess : public Object {
public:
    enum class TerminationReason { exit, uncaughtSignal };

    ChildProcess();
    ~ChildProcess() override;

    // Configuration, read by launch().
    void setExecutableURL(URL url);
    void setArguments(std::vector<std::string> arguments);
    void setEnvironment(std::map<std::string, std::string> environment);
    std::optional<std::map<std::string, std::string>> environment() const;
    void setCurrentDirectoryURL(URL url);
    // The child writes into the pipe; this process keeps only the reading end
    // once the child has started.
    void setStandardOutput(std::shared_ptr<Pipe> pipe);
    void setStandardError(std::shared_ptr<Pipe> pipe);

    // Called once, on a background thread, after the child has exited.
    // Setting none means no call starts afterwards; a call already running
    // finishes.
    void setTerminationHandler(std::function<void(ChildProcess&)> handler);

    // Starts the child. Raises the launch error (POSIX domain, the error
    // number as code) when the program cannot be started, for example when it
    // does not exist, cannot be executed or the working directory is missing.
    // A process launches at most once.
    void launch();

    bool hasLaunched() const;
    bool isRunning() const;
    // 0 before a successful launch.
    int processIdentifier() const;
    // The exit code, or the number of the signal that ended the child; 0
    // while it runs.
    int terminationStatus() const;
    TerminationReason terminationReason() const;
    // This process's environment as it is now.
    static std::map<std::string, std::string> currentEnvironment();

    // Asks a running child to end (SIGTERM); does nothing otherwise.
    void terminate();

private:
    std::shared_ptr<detail::ChildProcessState> state_;
};

}  // namespace platform
