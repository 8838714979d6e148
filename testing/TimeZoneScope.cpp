#include <OrvexSDKKit/testing/TimeZoneScope.h>

#include <mutex>

#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

namespace {

// The zone the innermost living scope set: the platform tells only the
// current zone, not whether it was set or is the system's.
struct ScopedZone {
    std::mutex mutex;
    std::optional<platform::TimeZone> zone;
};

ScopedZone& scopedZone() {
    static auto& scoped = *new ScopedZone;
    return scoped;
}

}  // namespace

TimeZoneScope::TimeZoneScope(const std::string& identifier) {
    auto zone = platform::TimeZone::named(identifier);
    if (!zone) {
        reportFailure("no time zone is named \"" + identifier + "\"");
        return;
    }
    auto& scoped = scopedZone();
    std::lock_guard lock(scoped.mutex);
    outer_ = scoped.zone;
    scoped.zone = zone;
    platform::TimeZone::setCurrent(zone);
    applied_ = true;
}

TimeZoneScope::~TimeZoneScope() {
    if (!applied_) return;
    auto& scoped = scopedZone();
    std::lock_guard lock(scoped.mutex);
    scoped.zone = outer_;
    platform::TimeZone::setCurrent(outer_);
}

}  // namespace testkit
