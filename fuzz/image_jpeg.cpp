// JPEG images, as image files and custom images bring them. libjpeg makes up
// the rows a short file lacks, so a few bytes can declare minutes of
// decoding; inputs with a frame header that declares more than one
// megapixel are passed over (the limit on what may be decoded at all has
// its own tests).
#include <algorithm>

#include <support/ImageRoundTrip.h>

namespace {

// The largest pixel count that anything looking like a frame header
// declares: libjpeg passes over bytes that are no marker, so a frame header
// may stand anywhere.
std::int64_t declaredPixels(const std::uint8_t* bytes, std::size_t size) {
    std::int64_t largest = 0;
    for (std::size_t at = 0; at + 9 <= size; ++at) {
        if (bytes[at] != 0xFF) continue;
        const std::uint8_t marker = bytes[at + 1];
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC) continue;
        const std::int64_t height = std::int64_t{bytes[at + 5]} << 8 | bytes[at + 6];
        const std::int64_t width = std::int64_t{bytes[at + 7]} << 8 | bytes[at + 8];
        largest = std::max(largest, width * height);
    }
    return largest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (declaredPixels(bytes, size) > std::int64_t{1} << 20) return 0;
    fuzz::checkDecoder(bytes, size, platform::detail::decodeJPEG, false);
    return 0;
}
