#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// The priority class of a dispatch queue.
enum class DispatchQoS { unspecified, background, utility, default_, userInitiated, userInteractive };

// A queue of work items run on the process's worker threads. A serial queue
// runs one item at a time, in the order they were added; a concurrent queue
// lets its items overlap. An item must not let an exception escape: as on the
// platform, that ends the program.
class ORVEXSDKKIT_EXPORT DispatchQueue : public Object {
public:
    enum class Attributes { serial, concurrent };
    // Kept for callers that set it; C++ work items need no pool of their own.
    enum class AutoreleaseFrequency { inherit, workItem, never };

    explicit DispatchQueue(std::string label, DispatchQoS qos = DispatchQoS::unspecified,
                           Attributes attributes = Attributes::serial,
                           AutoreleaseFrequency autoreleaseFrequency = AutoreleaseFrequency::inherit);
    ~DispatchQueue() override;

    const std::string& label() const { return label_; }
    DispatchQoS qos() const { return qos_; }
    Attributes attributes() const { return attributes_; }
    AutoreleaseFrequency autoreleaseFrequency() const { return autoreleaseFrequency_; }

    // Schedules the work once and returns at once. Work already submitted runs
    // even when the queue object is released.
    void async(std::function<void()> work);

private:
    struct Strand;

    std::string label_;
    DispatchQoS qos_;
    Attributes attributes_;
    AutoreleaseFrequency autoreleaseFrequency_;
    std::unique_ptr<Strand> strand_;  // serial queues only
};

}  // namespace platform
