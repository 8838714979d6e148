#pragma once

#include <optional>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform::detail {

// Pixels read from encoded image bytes, with the size in points the data
// declares when it declares one.
struct DecodedBitmap {
    BitmapPtr bitmap;
    std::optional<Size> pointSize;
};

enum class EncodedFormat { png, tiff, jpeg, unknown };
EncodedFormat sniffFormat(const Data& data);

// Each decoder refuses data whose declared size is over the bitmap limits
// before it allocates pixels.
std::optional<DecodedBitmap> decodePNG(const Data& data);
std::optional<DecodedBitmap> decodeTIFF(const Data& data);
std::optional<DecodedBitmap> decodeJPEG(const Data& data);

std::optional<Data> encodePNG(const Bitmap& bitmap);
// The resolution written makes the file declare `pointSize`.
std::optional<Data> encodeTIFF(const Bitmap& bitmap, Size pointSize);

}  // namespace platform::detail
