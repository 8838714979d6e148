#pragma once

#include <string>

#include <OrvexSDKKit/platform/graphics/Image.h>

namespace platform::detail {

// The system's standard named images the model draws itself; nothing for
// any other name.
ImagePtr standardImageNamed(const std::string& name);

}  // namespace platform::detail
