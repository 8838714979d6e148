// PuTTY port-forward texts. A forward that reads writes a text that reads
// to the same forward.
#include <OrvexSDKKit/palettes/VXPuTTYSSHPortForward.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto forward = VXPuTTYSSHPortForward::portForwardWithPuTTYStringValue(fuzz::text(bytes, size));
    if (!forward) return 0;
    const std::string written = forward->puttyStringValue();
    const auto reread = VXPuTTYSSHPortForward::portForwardWithPuTTYStringValue(written);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread->puttyStringValue() == written);
    FUZZ_CHECK(reread->openSSHStringValue() == forward->openSSHStringValue());
    return 0;
}
