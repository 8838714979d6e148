// Page origins and relying-party identifiers. A parsed origin parses again
// to itself, as a URL and as an origin's own text, and its host always
// passes the relying-party rule against itself.
#include <OrvexSDKKit/platform/fido/RelyingPartyID.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>

#include <support/FuzzCheck.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto text = fuzz::text(bytes, size);
    const auto noPublicSuffix = [](const std::string&) { return false; };
    try {
        const auto origin = platform::fido::WebAuthnOrigin::parse(text);
        FUZZ_CHECK(platform::fido::WebAuthnOrigin::parse(origin.origin) == origin);
        FUZZ_CHECK(platform::fido::WebAuthnOrigin::parseOrigin(origin.origin) == origin);
        FUZZ_CHECK(platform::fido::isSameOrigin(text, origin.origin));
        FUZZ_CHECK(platform::fido::isRegistrableDomainSuffixOrEqual(origin.host, origin.host, noPublicSuffix));
    } catch (const platform::fido::WebAuthnOriginError&) {
    }
    platform::fido::isRegistrableDomainSuffixOrEqual(text, "www.example.com", noPublicSuffix);
    return 0;
}
