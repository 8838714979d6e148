// printf-style formats ("%@", "%2$@") as translations bring them: the
// format comes after up to four arguments, each ended by a zero byte.
#include <OrvexSDKKit/platform/text/StringFormat.h>

#include <support/FuzzCheck.h>
#include <support/SplitInput.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto [arguments, format] = fuzz::splitArguments(fuzz::text(bytes, size), 4);
    const std::string formatted = platform::formatString(format, arguments);
    if (format.find('%') == std::string_view::npos && fuzz::isUTF8(format)) FUZZ_CHECK(formatted == format);
    return 0;
}
