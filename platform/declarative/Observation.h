#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Keeps one subscription to an observable value alive; letting it go (or
// cancel()) ends the subscription. Outliving the value is harmless.
class ORVEXSDKKIT_EXPORT ObservationToken {
public:
    ObservationToken() = default;
    explicit ObservationToken(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ObservationToken(ObservationToken&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    ObservationToken& operator=(ObservationToken&& other) noexcept;
    ObservationToken(const ObservationToken&) = delete;
    ObservationToken& operator=(const ObservationToken&) = delete;
    ~ObservationToken() { cancel(); }

    void cancel();
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// The observers of one value (the machinery of Observable). Observers added or removed while it notifies
// take effect at once: a removed one is not called, an added one not yet.
class ORVEXSDKKIT_EXPORT ObserverList : public std::enable_shared_from_this<ObserverList> {
public:
    ObservationToken add(std::function<void()> observer);
    void notify();
    std::size_t count() const { return observers_.size(); }

private:
    std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> observers_;
    std::uint64_t next_ = 1;
};

// Tells the tracking in progress on this thread, if any, that `observers`'
// value was read.
ORVEXSDKKIT_EXPORT void recordObservedRead(const std::shared_ptr<ObserverList>& observers);

// Runs `apply` and remembers every observable value it read; `onChange` runs
// once, at the first later change of any of them, as a view redraws when what
// it showed changes. The answer keeps the tracking alive.
ORVEXSDKKIT_EXPORT ObservationToken withObservationTracking(const std::function<void()>& apply,
                                                            std::function<void()> onChange);

}  // namespace platform
