#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>

namespace platform::fido::detail {

// One evaluation of the prf extension as the page gave it, before salting.
struct PRFInputs {
    Bytes first;
    std::optional<Bytes> second;
};

enum class LargeBlobSupport { none, preferred, required };

// The extension inputs of a registration that the client acts on.
struct RegistrationExtensionInputs {
    bool credProps = false;
    // prf asked for: the credential gets hmac-secret. Its evaluation at
    // creation needs hmac-secret-mc, which the key library lacks, so the page
    // learns only whether the credential can evaluate.
    bool prf = false;
    std::optional<std::uint8_t> credProtect;  // 1 to 3
    bool enforceCredProtect = false;
    std::optional<Bytes> credBlob;
    LargeBlobSupport largeBlob = LargeBlobSupport::none;
    bool minPinLength = false;
};

// Credential identifiers in order, byte by byte. A loop of our own: GCC 12
// at -O3 takes the standard comparison's memcmp for an unbounded read.
struct CredentialIDLess {
    bool operator()(const Bytes& a, const Bytes& b) const {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        return a.size() < b.size();
    }
};

// The extension inputs of an authentication that the client acts on.
struct AuthenticationExtensionInputs {
    bool prf = false;
    std::optional<PRFInputs> prfEval;
    std::map<Bytes, PRFInputs, CredentialIDLess> prfByCredential;
    bool getCredBlob = false;
    bool largeBlob = false;
    bool largeBlobRead = false;
    std::optional<Bytes> largeBlobWrite;
};

// Read the extensions that `allowed` names (credProtect's inputs are the
// members "credentialProtectionPolicy" and
// "enforceCredentialProtectionPolicy", credBlob's in an authentication
// "getCredBlob"); the others are left alone. Both fail
// with WebAuthnJSONError naming the member for what is refused before any key
// is asked: a value of the wrong type, a byte string that is not base64url, a
// combination the extension does not allow.
RegistrationExtensionInputs readRegistrationExtensions(const ExtensionValues& extensions,
                                                       const std::set<std::string>& allowed);
AuthenticationExtensionInputs readAuthenticationExtensions(const ExtensionValues& extensions,
                                                           const std::set<std::string>& allowed,
                                                           const std::vector<CredentialDescriptor>& allowCredentials);

// The identifiers whose inputs the two readers know.
const std::set<std::string>& knownExtensions();

// prf's salt for hmac-secret: SHA-256 of "WebAuthn PRF", a zero byte and the
// input.
Bytes prfSalt(const Bytes& input);

// The extension outputs of authenticator data that the client reports: the
// CBOR map after the attested credential, when the flags announce one. The
// data is what the key library has parsed already; nothing when it has no
// such map or the map cannot be read.
struct AuthenticatorExtensionOutputs {
    std::optional<bool> hmacSecret;
    std::optional<bool> credBlob;
};
AuthenticatorExtensionOutputs registrationExtensionOutputs(const Bytes& authenticatorData);

}  // namespace platform::fido::detail
