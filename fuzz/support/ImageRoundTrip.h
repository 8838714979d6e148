#pragma once

#include <cstring>

#include <OrvexSDKKit/platform/graphics/Bitmap.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

#include <support/FuzzCheck.h>

namespace fuzz {

inline bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    const auto words = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
    return std::memcmp(a.words(), b.words(), words * sizeof(std::uint32_t)) == 0;
}

// Decodes the bytes with one decoder; what decodes is written as PNG (and,
// when asked, as TIFF) and must read back to the same pixels. The image
// reader that sniffs the format reads the bytes too. Bitmaps of more than a
// megapixel skip the round trip: writing them costs seconds, and the
// writers' loops are the same at every size.
inline void checkDecoder(const std::uint8_t* bytes, std::size_t size,
                         std::optional<platform::detail::DecodedBitmap> (*decode)(const platform::Data&),
                         bool throughTIFF) {
    const auto data = fuzz::data(bytes, size);
    (void)platform::Image::withData(data);
    const auto decoded = decode(data);
    if (!decoded) return;
    FUZZ_CHECK(decoded->bitmap);
    const auto& bitmap = *decoded->bitmap;
    FUZZ_CHECK(platform::Bitmap::acceptsSize(bitmap.width(), bitmap.height()));
    if (std::int64_t{bitmap.width()} * bitmap.height() > std::int64_t{1} << 20) return;
    const auto png = platform::detail::encodePNG(bitmap);
    FUZZ_CHECK(png);
    const auto fromPNG = platform::detail::decodePNG(*png);
    FUZZ_CHECK(fromPNG && samePixels(*fromPNG->bitmap, bitmap));
    if (throughTIFF) {
        const platform::Size pointSize{static_cast<double>(bitmap.width()), static_cast<double>(bitmap.height())};
        const auto tiff = platform::detail::encodeTIFF(bitmap, pointSize);
        FUZZ_CHECK(tiff);
        const auto fromTIFF = platform::detail::decodeTIFF(*tiff);
        FUZZ_CHECK(fromTIFF && samePixels(*fromTIFF->bitmap, bitmap));
    }
}

}  // namespace fuzz
