// Colours dropped from other programs, as the pasteboard's colour type holds
// them. A colour that reads writes bytes that read to the same colour.
#include <OrvexSDKKit/platform/graphics/Color.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto colour = platform::Color::withPasteboardPropertyList(platform::Data(bytes, size));
    if (!colour) return 0;
    const auto written = colour->pasteboardPropertyList();
    FUZZ_CHECK(written);
    const auto reread = platform::Color::withPasteboardPropertyList(*written);
    FUZZ_CHECK(reread && reread->isEqual(*colour));
    return 0;
}
