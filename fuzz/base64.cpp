// Base64 text. What decodes encodes to text that decodes to the same bytes,
// and any bytes survive encoding and decoding.
#include <OrvexSDKKit/platform/values/Base64.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto text = fuzz::text(bytes, size);
    for (const bool lenient : {false, true}) {
        if (auto decoded = platform::base64Decode(text, lenient)) {
            const auto again = platform::base64Decode(platform::base64Encode(*decoded));
            FUZZ_CHECK(again && *again == *decoded);
        }
    }
    const auto data = fuzz::data(bytes, size);
    const auto decoded = platform::base64Decode(platform::base64Encode(data));
    FUZZ_CHECK(decoded && *decoded == data);
    return 0;
}
