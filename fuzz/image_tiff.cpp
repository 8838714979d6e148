// TIFF images, as image files and custom images bring them.
#include <support/ImageRoundTrip.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::checkDecoder(bytes, size, platform::detail::decodeTIFF, true);
    return 0;
}
