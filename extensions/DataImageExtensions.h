#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

// The encoded image re-drawn into a new bitmap of width × height pixels
// (each side truncated to a whole number), whose size in points is `size`.
// Nothing when the bytes are no image or the size gives no bitmap (not
// finite, below one pixel, or over the bitmap limits).
ORVEXSDKKIT_EXPORT platform::BitmapImageRepPtr vx_resizedImageRepresentation(const platform::Data& data,
                                                                             platform::Size size);

// The encoded image in shades of the tint colour: its luminance in a light
// grey, multiplied by the colour where the image has coverage. Nothing when
// the bytes are no image or the colour has no components (a pattern).
ORVEXSDKKIT_EXPORT platform::ImageRepPtr vx_tintedImageRepresentation(const platform::Data& data,
                                                                      const platform::Color& tintColor);
