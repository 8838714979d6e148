// Composite formats ("{0}") as translations bring them: the format comes
// after up to four arguments, each ended by a zero byte.
#include <OrvexSDKKit/extensions/StringDotNETFormat.h>
#include <OrvexSDKKit/platform/base/Error.h>

#include <support/FuzzCheck.h>
#include <support/SplitInput.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto [arguments, format] = fuzz::splitArguments(fuzz::text(bytes, size), 4);
    try {
        const std::string formatted = vx_dotNETFormat(format, arguments);
        // Well-formed text without braces comes out as it went in.
        if (format.find_first_of("{}") == std::string_view::npos && fuzz::isUTF8(format)) {
            FUZZ_CHECK(formatted == format);
        }
    } catch (const platform::ErrorException&) {
    }
    return 0;
}
