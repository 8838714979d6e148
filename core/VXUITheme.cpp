/*
 * Converts themes from raw numbers and to display strings; 2 gives light, while -1 and 3 give
 * nothing.
 */
#include <OrvexSDKKit/core/VXUITheme.h>

std::optional<VXUITheme> VXUIThemeFromRawValue(std::int32_t rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<VXUITheme>(rawValue);
}

std::string VXUIThemeStringValue(VXUITheme theme) {
    switch (theme) {
        case VXUITheme::automatic: return "Automatic";
        case VXUITheme::dark: return "Dark";
        case VXUITheme::light: return "Light";
    }
    // Reached only when the value matches none of the enumerators.
    return "";
}
