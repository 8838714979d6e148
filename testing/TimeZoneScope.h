#pragma once

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/values/Calendar.h>

namespace testkit {

// While it lives, the process's current time zone is the one named
// ("Europe/Berlin", "UTC"); afterwards the zone of the scope around it comes
// back, or the system's. A name that ICU does not know fails the test and
// changes nothing.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const std::string& identifier);
    ~TimeZoneScope();
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool applied_ = false;
    std::optional<platform::TimeZone> outer_;
};

}  // namespace testkit
