#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How important a log entry is. The raw values cross to the host.
enum class VXLogLevel : std::int64_t {
    activity = 0,
    information = 1,
    warning = 2,
    error = 3,
    debug = 4,
    verbose = 5,
};

// 0 to 5; nothing for any other value.
ORVEXSDKKIT_EXPORT std::optional<VXLogLevel> VXLogLevelFromRawValue(std::int64_t rawValue);
constexpr std::int64_t rawValue(VXLogLevel level) { return static_cast<std::int64_t>(level); }
// "Activity", "Information", "Warning", "Error", "Debug", "Verbose". A value
// outside the six (a host can cast any number) is named by its number.
ORVEXSDKKIT_EXPORT std::string VXLogLevelString(VXLogLevel level);
// A three-character mark and a space: "=i= " for Activity and Information,
// "=!= " Warning, "=x= " Error, "=o= " Debug and Verbose; "=?= " outside the six.
ORVEXSDKKIT_EXPORT std::string_view VXLogLevelSymbol(VXLogLevel level);
