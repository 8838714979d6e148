/*
 * Maps raw values and AppKit version numbers to releases, which works because the enumerators run
 * from 0 to 18 without a gap.
 */
#include <OrvexSDKKit/extensions/VXMacOSVersion.h>

#include <array>

#include <OrvexSDKKit/platform/system/SystemVersion.h>

std::optional<VXMacOSVersion> VXMacOSVersionFromRawValue(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue > static_cast<std::int64_t>(VXMacOSVersion::macOS13)) return std::nullopt;
    return static_cast<VXMacOSVersion>(rawValue);
}

VXMacOSVersion VXMacOSVersionForAppKitVersionNumber(double versionNumber) {
    // The first version number of each release from 10.1 on.
    static constexpr std::array<double, 18> starts{620,  663,  743,  824,  949,  1038, 1138, 1187, 1265,
                                                   1343, 1404, 1504, 1561, 1671, 1894, 2022, 2113, 2299};
    // The number of starts reached is the raw value: 1200 passes eight starts, up to 1187, and
    // gives macOS10_8; anything below 620 stays at 0.
    std::int64_t release = 0;
    for (double start : starts)
        if (versionNumber >= start) ++release;
    return static_cast<VXMacOSVersion>(release);
}

VXMacOSVersion VXMacOSVersionCurrent() {
    return VXMacOSVersionForAppKitVersionNumber(platform::SystemVersion::appKitVersionNumber());
}
