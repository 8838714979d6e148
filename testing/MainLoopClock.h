#pragma once

#include <memory>

#include <OrvexSDKKit/platform/threads/Clock.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace testkit {

// While it lives, the main run loop runs on a virtual clock. Going away, it
// lets the timers still pending fire (up to a minute of virtual time), so
// that none reaches a later test, and puts the real clock back.
class MainLoopVirtualClock {
public:
    explicit MainLoopVirtualClock(double start = 0) : clock_(std::make_shared<platform::VirtualClock>(start)) {
        platform::RunLoop::main().setClock(clock_);
    }
    ~MainLoopVirtualClock() {
        platform::RunLoop::main().runFor(60);
        platform::RunLoop::main().setClock(nullptr);
    }
    MainLoopVirtualClock(const MainLoopVirtualClock&) = delete;
    MainLoopVirtualClock& operator=(const MainLoopVirtualClock&) = delete;

    platform::VirtualClock& clock() { return *clock_; }
    double now() const { return clock_->now(); }

private:
    std::shared_ptr<platform::VirtualClock> clock_;
};

}  // namespace testkit
