#include <OrvexSDKKit/testing/VirtualTime.h>

#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

VirtualTime::VirtualTime()
    : previous_(platform::RunLoop::main().clock()), timersBefore_(platform::RunLoop::main().pendingTimerCount()) {
    platform::RunLoop::main().setClock(clock_);
}

VirtualTime::~VirtualTime() {
    // Whatever the test left queued runs now, against the virtual clock, so
    // that nothing of it reaches the next test.
    run();
    // A timer left behind would fire in a later test against another clock
    // and resume a task whose test is gone.
    if (platform::RunLoop::main().pendingTimerCount() != timersBefore_)
        reportFailure("a test left a sleeping task or a timer on the main run loop");
    platform::RunLoop::main().setClock(previous_);
}

void VirtualTime::run() const { platform::RunLoop::main().runUntilIdle(); }

void VirtualTime::advance(double seconds) const {
    // Step from timer to timer so that each fires at its own moment.
    auto& loop = platform::RunLoop::main();
    const double deadline = clock_->now() + seconds;
    run();
    for (int step = 0; step < 100000; ++step) {
        auto next = loop.secondsUntilNextTimer();
        if (!next || clock_->now() + *next > deadline) break;
        clock_->advance(*next);
        run();
    }
    clock_->advance(deadline - clock_->now());
    run();
}

}  // namespace testkit
