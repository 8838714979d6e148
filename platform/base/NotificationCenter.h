#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// Something that happened, posted by name, with the object it concerns.
struct ORVEXSDKKIT_EXPORT Notification {
    std::string name;
    std::shared_ptr<Object> object;
    std::map<std::string, std::any> userInfo;
};

// Delivers posted notifications to the observers of their name, at once
// and on the posting thread.
class ORVEXSDKKIT_EXPORT NotificationCenter {
    struct State;

public:
    using Handler = std::function<void(const Notification&)>;

    // Ends its observation when it goes away or on remove().
    class Observation {
    public:
        Observation(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        ~Observation() { remove(); }
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;
        void remove();

    private:
        std::weak_ptr<State> state_;
        std::uint64_t id_;
    };
    using ObservationPtr = std::unique_ptr<Observation>;

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // Observes notifications of that name about that object, or about any
    // object when it is null (a given object is held weakly).
    [[nodiscard]] ObservationPtr addObserver(const std::string& name, const std::shared_ptr<Object>& object,
                                             Handler handler);
    void post(const Notification& notification);
    void post(const std::string& name, const std::shared_ptr<Object>& object) { post(Notification{name, object, {}}); }

    // How many observations of the name there are.
    std::size_t observerCount(const std::string& name) const;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
