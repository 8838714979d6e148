// A page's WebAuthn message as the coordinator takes it: the request object
// read for its origin and options (as text, and in the create and get forms
// from the one parse, which fail where reading that text fails), and the
// same bytes as console text for
// the log, which must come out bounded and free of control characters.
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnCoordinator.h>
#include <OrvexSDKKit/passkeys/bridge/VXWebAuthnHandler.h>
#include <OrvexSDKKit/platform/fido/WebAuthnJSON.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto data = fuzz::data(bytes, size);
    // The message of a read's failure; empty when it read.
    auto failure = [](auto read) -> std::string {
        try {
            read();
        } catch (const platform::fido::WebAuthnJSONError& error) {
            return error.what();
        }
        return {};
    };
    std::string optionsJSON;
    const auto requestFailure = failure([&] {
        optionsJSON = VXWebAuthnHandler::readRequest(data).optionsJSON;
        FUZZ_CHECK(!optionsJSON.empty());
    });
    FUZZ_CHECK(failure([&] { VXWebAuthnHandler::readCreationRequest(data); }) ==
               (requestFailure.empty() ? failure([&] { platform::fido::readCreationOptionsJSON(optionsJSON); })
                                       : requestFailure));
    FUZZ_CHECK(failure([&] { VXWebAuthnHandler::readGetRequest(data); }) ==
               (requestFailure.empty() ? failure([&] { platform::fido::readRequestOptionsJSON(optionsJSON); })
                                       : requestFailure));
    const std::string text(fuzz::text(bytes, size));
    const auto logged = VXWebAuthnCoordinator::consoleLogText(text);
    // At most the limit, one escaped or whole last character and the ellipsis.
    FUZZ_CHECK(logged.size() <= VXWebAuthnCoordinator::consoleLineLimit + 4 + 3);
    for (unsigned char byte : logged) FUZZ_CHECK(byte >= 0x20 && byte != 0x7f);
    return 0;
}
