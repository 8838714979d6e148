#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/threads/QualityOfService.h>

namespace platform {

// A system thread that runs one body once. The thread keeps its object alive
// while the body runs; once the body has finished the object lets go of it,
// so whatever the body captured is released on the thread.
class ORVEXSDKKIT_EXPORT Thread : public Object {
public:
    explicit Thread(std::function<void()> body);

    // The system name is what tools such as `top -H` show; Linux keeps at
    // most 15 bytes of it, so a longer name is cut there (on a character
    // boundary). name() keeps it whole.
    std::string name() const;
    void setName(std::string name);
    QualityOfService qualityOfService() const;
    void setQualityOfService(QualityOfService qualityOfService);

    // Starts the body on a new system thread. A thread starts at most once;
    // later calls do nothing.
    void start();
    bool isExecuting() const;
    bool isFinished() const;
    // Blocks until the body has finished; returns at once for a thread that
    // was never started.
    void waitUntilFinished() const;

    // The thread object running the calling code; null on a thread that this
    // class did not start.
    static std::shared_ptr<Thread> current();
    // The calling thread's system name.
    static std::string currentSystemName();

private:
    enum class State { created, executing, finished };

    void run();

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    std::function<void()> body_;
    std::string name_;
    QualityOfService qualityOfService_ = QualityOfService::default_;
    State state_ = State::created;
};

}  // namespace platform
