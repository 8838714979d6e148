#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

namespace platform {

// Pixel operations of the image model, each giving a new bitmap of the
// input's size. Colours are straight sRGB components.

// Shades of one colour: each pixel's luminance (Rec. 709 weights) times the
// colour, mixed with the original by `intensity` (0 keeps it, 1 replaces
// it). Alpha is kept.
ORVEXSDKKIT_EXPORT BitmapPtr colorMonochrome(const Bitmap& input, const RGBA& color, double intensity);

// Multiplies a constant colour with the background where the background has
// coverage: every pixel becomes colour × pixel (blended by the colour's
// alpha) and keeps the background's alpha, so transparent parts stay
// transparent instead of taking the colour.
ORVEXSDKKIT_EXPORT BitmapPtr multiplyCompositing(const RGBA& color, const Bitmap& background);

// Each colour channel becomes 1 − channel; alpha is kept.
ORVEXSDKKIT_EXPORT BitmapPtr colorInvert(const Bitmap& input);

// The input where the mask covers it: each pixel's alpha is multiplied by
// the mask's alpha at the same relative place (the mask is stretched to the
// input's size by nearest pixel).
ORVEXSDKKIT_EXPORT BitmapPtr maskedByAlpha(const Bitmap& input, const Bitmap& mask);

}  // namespace platform
