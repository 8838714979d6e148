#pragma once

#include <string>

#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

namespace palettetests {

inline platform::ColorPtr hex(const char* text) { return vx_colorWithHexString(text); }
inline std::string hexOf(const platform::ColorPtr& color) { return color ? vx_hexString(*color, false) : "none"; }
inline platform::Data json(const std::string& text) { return platform::Data::fromString(text); }
// A colour that has no "#RRGGBB" form: its red lies outside [0, 1].
inline platform::ColorPtr wideColor() { return platform::Color::extendedSRGB(1.5, 0, 0); }

}  // namespace palettetests
