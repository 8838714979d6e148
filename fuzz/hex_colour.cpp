// Hexadecimal colour texts. A colour that reads writes a text that reads to
// the same text again.
#include <OrvexSDKKit/extensions/ColorExtensions.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    platform::ErrorPtr error;
    const auto colour = vx_colorWithHexString(fuzz::text(bytes, size), &error);
    FUZZ_CHECK(colour || error);
    if (!colour) return 0;
    for (const bool alpha : {false, true}) {
        const auto written = vx_hexString(*colour, alpha);
        const auto reread = vx_colorWithHexString(written, &error);
        FUZZ_CHECK(reread);
        FUZZ_CHECK(vx_hexString(*reread, alpha) == written);
    }
    return 0;
}
