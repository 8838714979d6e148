// PuTTY port-forward texts. A forward that reads writes a text that reads
// to the same forward, unless the source port begins with a combining mark,
// which joins the letter before it into one character.
#include <OrvexSDKKit/palettes/VXPuTTYSSHPortForward.h>
#include <OrvexSDKKit/platform/text/Text.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto forward = VXPuTTYSSHPortForward::portForwardWithPuTTYStringValue(fuzz::text(bytes, size));
    if (!forward) return 0;
    const std::string written = forward->puttyStringValue();
    const auto characters = platform::graphemeClusters(written);
    const std::size_t letters = forward->ipProtocol() == VXPuTTYSSHPortForward::IPProtocol::any ? 1 : 2;
    if (characters.size() < letters || characters[letters - 1].size() != 1) return 0;
    const auto reread = VXPuTTYSSHPortForward::portForwardWithPuTTYStringValue(written);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread->puttyStringValue() == written);
    FUZZ_CHECK(reread->openSSHStringValue() == forward->openSSHStringValue());
    return 0;
}
