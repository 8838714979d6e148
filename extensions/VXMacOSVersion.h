#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

// The system release, ordered by raw value; each starts at the platform's
// published user-interface library version number of that release. It is
// offered to the host and decides nothing inside the framework.
enum class VXMacOSVersion : std::int64_t {
    macOS10_0 = 0,
    macOS10_1 = 1,
    macOS10_2 = 2,
    macOS10_3 = 3,
    macOS10_4 = 4,
    macOS10_5 = 5,
    macOS10_6 = 6,
    macOS10_7 = 7,
    macOS10_8 = 8,
    macOS10_9 = 9,
    macOS10_10 = 10,
    macOS10_11 = 11,
    macOS10_12 = 12,
    macOS10_13 = 13,
    macOS10_14 = 14,
    macOS10_15 = 15,
    macOS11 = 16,
    macOS12 = 17,
    macOS13 = 18,  // and every later release
};

ORVEXSDKKIT_EXPORT std::optional<VXMacOSVersion> VXMacOSVersionFromRawValue(std::int64_t rawValue);
// The release whose range holds the version number.
ORVEXSDKKIT_EXPORT VXMacOSVersion VXMacOSVersionForAppKitVersionNumber(double versionNumber);
// The running system's release.
ORVEXSDKKIT_EXPORT VXMacOSVersion VXMacOSVersionCurrent();
