#pragma once

#include <string>

#include "platform/graphics/Appearance.h"

// The appearance's best match between light and dark, in that order of
// preference: "NSAppearanceNameAqua" or "NSAppearanceNameDarkAqua"; light
// when it matches neither.
std::string vx_nameButOnlyAquaOrDarkAqua(const platform::Appearance& appearance);
// True when the best match between light and dark is dark.
bool vx_isDark(const platform::Appearance& appearance);
