// Custom-image XML. An image that reads is written and read again to the
// same data and size.
#include <OrvexSDKKit/extensions/VXOrvexCustomImage.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto image = VXOrvexCustomImage::customImageFrom(std::string(fuzz::text(bytes, size)));
    if (!image) return 0;
    const auto reread = VXOrvexCustomImage::customImageFrom(image->xmlRepresentation());
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread->data() == image->data());
    FUZZ_CHECK(reread->xmlRepresentation() == image->xmlRepresentation());
    return 0;
}
