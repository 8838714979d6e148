#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <mutex>

namespace platform {

// Monotonic time in seconds. Everything that waits or schedules reads a
// Clock, so that tests can run time forward instead of sleeping.
class ORVEXSDKKIT_EXPORT Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    // True for a clock that only moves when told to.
    virtual bool isVirtual() const { return false; }

    static std::shared_ptr<Clock> system();
};

// A clock that stands still until advanced.
class ORVEXSDKKIT_EXPORT VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 0) : now_(start) {}
    double now() const override;
    bool isVirtual() const override { return true; }
    void advance(double seconds);

private:
    mutable std::mutex mutex_;
    double now_;
};

}  // namespace platform
