// Messages between the ends of an inter-process connection, as a peer sends
// them. A message that decodes encodes to the same bytes.
#include <OrvexSDKKit/platform/processes/detail/ConnectionMessage.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string message(fuzz::text(bytes, size));
    const auto fields = platform::detail::decodeConnectionMessage(message);
    if (fields) FUZZ_CHECK(platform::detail::encodeConnectionMessage(*fields) == message);
    return 0;
}
