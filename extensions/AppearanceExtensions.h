#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/graphics/Appearance.h>

// The appearance's best match between light and dark, in that order of
// preference: "NSAppearanceNameAqua" or "NSAppearanceNameDarkAqua"; light
// when it matches neither.
ORVEXSDKKIT_EXPORT std::string vx_nameButOnlyAquaOrDarkAqua(const platform::Appearance& appearance);
// True when the best match between light and dark is dark.
ORVEXSDKKIT_EXPORT bool vx_isDark(const platform::Appearance& appearance);
