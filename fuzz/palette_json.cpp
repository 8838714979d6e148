// Palette files (JSON). A palette that reads with at least one colour is
// written and read again: the second writing equals the first. (A file
// whose colours are all unreadable gives a palette without colours, which
// the reader refuses when it comes back.)
#include <OrvexSDKKit/palettes/VXColorPalette.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    platform::ErrorPtr error;
    const auto palette = VXColorPalette::withJSONData(fuzz::data(bytes, size), &error);
    FUZZ_CHECK(palette || error);
    if (!palette || palette->colors().empty()) return 0;
    const auto written = palette->jsonData(&error);
    if (!written) return 0;
    const auto reread = VXColorPalette::withJSONData(*written, &error);
    FUZZ_CHECK(reread);
    const auto rewritten = reread->jsonData(&error);
    FUZZ_CHECK(rewritten && *rewritten == *written);
    return 0;
}
