// A page's WebAuthn message as the coordinator takes it: the request object
// read for its origin and options, and the same bytes as console text for
// the log, which must come out bounded and free of control characters.
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto data = fuzz::data(bytes, size);
    try {
        const auto request = VXWebAuthnHandler::readRequest(data);
        FUZZ_CHECK(!request.optionsJSON.empty());
    } catch (const platform::fido::WebAuthnJSONError&) {
    }
    const std::string text(fuzz::text(bytes, size));
    const auto logged = VXWebAuthnCoordinator::consoleLogText(text);
    // At most the limit, one escaped or whole last character and the ellipsis.
    FUZZ_CHECK(logged.size() <= VXWebAuthnCoordinator::consoleLineLimit + 4 + 3);
    for (unsigned char byte : logged) FUZZ_CHECK(byte >= 0x20 && byte != 0x7f);
    return 0;
}
