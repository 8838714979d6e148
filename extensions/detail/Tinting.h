#pragma once

#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/graphics/ImageRep.h>

namespace extensions::detail {

// The pixels in shades of the tint colour, as a bitmap of `size` points:
// their luminance in a light grey, multiplied by the colour where they have
// coverage. Nothing when the colour has no components (a pattern).
platform::ImageRepPtr tintedRepresentation(const platform::Bitmap& pixels, platform::Size size,
                                           const platform::Color& tintColor);

}  // namespace extensions::detail
