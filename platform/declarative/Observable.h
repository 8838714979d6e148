#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <OrvexSDKKit/platform/declarative/Observation.h>

namespace platform {

enum class ObservationPolicy : std::int32_t {
    // Storing a value equal to the current one notifies nobody.
    skipEqualValues,
    // Every assignment notifies: for values that cannot be compared (they
    // hold actions) or whose every assignment means something.
    notifyEveryAssignment,
};

// A value whose readers hear of its changes: by subscribing (observe), or by
// reading it inside withObservationTracking. Single-threaded: every read and
// write happens on the thread that owns it (the main thread for models).
template <class T>
class Observable {
public:
    static constexpr ObservationPolicy defaultPolicy = std::equality_comparable<T>
                                                           ? ObservationPolicy::skipEqualValues
                                                           : ObservationPolicy::notifyEveryAssignment;

    explicit Observable(T initial, ObservationPolicy policy = defaultPolicy)
        : value_(std::move(initial)), policy_(policy) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& get() const {
        recordObservedRead(observers_);
        return value_;
    }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    // Stores `value`; notifies the observers unless the policy skips equal
    // values and it equals the current one. Observers run after the store,
    // so they read the new value.
    void set(T value) {
        bool unchanged = false;
        if constexpr (std::equality_comparable<T>) {
            unchanged = policy_ == ObservationPolicy::skipEqualValues && value_ == value;
        }
        value_ = std::move(value);
        if (!unchanged) observers_->notify();
    }
    Observable& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // `onChange` runs after every notifying assignment while the token lives.
    [[nodiscard]] ObservationToken observe(std::function<void()> onChange) const {
        return observers_->add(std::move(onChange));
    }
    std::size_t observerCount() const { return observers_->count(); }
    ObservationPolicy policy() const { return policy_; }

private:
    T value_;
    ObservationPolicy policy_;
    std::shared_ptr<ObserverList> observers_ = std::make_shared<ObserverList>();
};

}  // namespace platform
