#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <string>

// A queue that runs work in the background. Work is fire-and-forget: the
// queue reports no completion and cancels nothing. The host may implement it
// too.
class ORVEXSDKKIT_EXPORT VXQueue {
public:
    using Work = std::function<void()>;

    virtual ~VXQueue() = default;

    virtual std::string name() const = 0;
    // A VXQueueQoS raw value.
    virtual std::uint64_t qos() const = 0;
    // Schedules the work once and returns at once. Callable from any thread.
    virtual void addWork(Work work) = 0;
};
