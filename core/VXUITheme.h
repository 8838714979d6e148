#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

// The application's appearance, as exchanged with the host's theme manager.
enum class VXUITheme : std::int32_t {
    automatic = 0,
    dark = 1,
    light = 2,
};

ORVEXSDKKIT_EXPORT std::optional<VXUITheme> VXUIThemeFromRawValue(std::int32_t rawValue);
// "Automatic", "Dark" or "Light"; empty for a value outside the three, which
// cannot come from a raw value.
ORVEXSDKKIT_EXPORT std::string VXUIThemeStringValue(VXUITheme theme);
