// TIFF images, as image files and custom images bring them. A few bytes can
// declare an image of tens of megapixels, within what may be decoded at all,
// which takes seconds to fill; inputs whose first directory declares more
// than one megapixel are passed over (the limit on what may be decoded at
// all has its own tests).
#include <algorithm>

#include <support/ImageRoundTrip.h>

namespace {

// Width times height as the first image file directory states them, or 0
// when the bytes hold no readable directory.
std::int64_t declaredPixels(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8) return 0;
    const bool little = bytes[0] == 'I' && bytes[1] == 'I';
    if (!little && !(bytes[0] == 'M' && bytes[1] == 'M')) return 0;
    auto read16 = [&](std::size_t at) -> std::uint32_t {
        return little ? bytes[at] | bytes[at + 1] << 8 : bytes[at] << 8 | bytes[at + 1];
    };
    auto read32 = [&](std::size_t at) -> std::uint32_t {
        return little ? read16(at) | read16(at + 2) << 16 : read16(at) << 16 | read16(at + 2);
    };
    const std::size_t directory = read32(4);
    if (directory + 2 > size) return 0;
    const std::size_t entries = read16(directory);
    std::int64_t width = 0, height = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + i * 12;
        if (at + 12 > size) break;
        const std::uint32_t tag = read16(at), type = read16(at + 2);
        const std::int64_t value = type == 3 ? read16(at + 8) : read32(at + 8);
        if (tag == 256) width = value;
        if (tag == 257) height = value;
    }
    // Each side capped, so the product cannot overflow.
    const std::int64_t cap = std::int64_t{1} << 30;
    return std::min(width, cap) * std::min(height, cap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (declaredPixels(bytes, size) > std::int64_t{1} << 20) return 0;
    fuzz::checkDecoder(bytes, size, platform::detail::decodeTIFF, true);
    return 0;
}
