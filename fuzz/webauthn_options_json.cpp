// WebAuthn options JSON from a page, read as creation and as request
// options. Either reads or refuses with the reader's own error; what reads
// writes out again as a response without failing.
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto text = fuzz::text(bytes, size);
    try {
        const auto options = platform::fido::readCreationOptionsJSON(text);
        FUZZ_CHECK(!options.user.id.empty() && options.user.id.size() <= 64);
        platform::fido::RegistrationResponse response;
        response.clientExtensionResults = options.extensions;
        platform::fido::writeRegistrationResponseJSON(response);
    } catch (const platform::fido::WebAuthnJSONError&) {
    }
    try {
        const auto options = platform::fido::readRequestOptionsJSON(text);
        platform::fido::AuthenticationResponse response;
        response.clientExtensionResults = options.extensions;
        platform::fido::writeAuthenticationResponseJSON(response);
    } catch (const platform::fido::WebAuthnJSONError&) {
    }
    return 0;
}
