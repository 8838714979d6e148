/*
 * Supplies the steady process-wide clock and a hand-driven one whose time sits behind a mutex, so
 * one thread may advance it while others read.
 */
#include <OrvexSDKKit/platform/threads/Clock.h>

#include <chrono>

namespace platform {

namespace {

class SystemClock final : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<Clock> Clock::system() {
    static auto& clock = *new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return clock;
}

double VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Ignores zero, negative and NaN steps, so time never runs backwards.
    if (seconds > 0) now_ += seconds;
}

}  // namespace platform
