#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <OrvexSDKKit/platform/tasks/AsyncStream.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

namespace platform::fido {

using Bytes = std::vector<std::uint8_t>;

// Every member has an initialiser, so callers may name only the first ones.
struct ORVEXSDKKIT_EXPORT RelyingPartyEntity {
    std::optional<std::string> id{};
    std::string name{};
};

struct ORVEXSDKKIT_EXPORT UserEntity {
    Bytes id{};
    std::optional<std::string> name{};
    std::optional<std::string> displayName{};
};

// A credential a page names, to exclude or to allow.
struct ORVEXSDKKIT_EXPORT CredentialDescriptor {
    std::string type = "public-key";
    Bytes id{};
    std::vector<std::string> transports{};
};

// One algorithm the relying party accepts (COSE identifier, -7 for ES256).
struct ORVEXSDKKIT_EXPORT CredentialParameters {
    std::string type = "public-key";
    std::int64_t alg = 0;
};

// Known requirement values; unknown texts from a page read as absent.
enum class ResidentKeyRequirement : std::int32_t { discouraged, preferred, required };
enum class UserVerificationRequirement : std::int32_t { discouraged, preferred, required };
enum class AttestationConveyance : std::int32_t { none, indirect, direct, enterprise };

struct ORVEXSDKKIT_EXPORT AuthenticatorSelection {
    std::optional<std::string> authenticatorAttachment{};
    std::optional<ResidentKeyRequirement> residentKey{};
    bool requireResidentKey = false;
    UserVerificationRequirement userVerification = UserVerificationRequirement::preferred;
};

// Extension inputs or outputs by identifier, each as its JSON text, so that
// the client passes on only those it allows.
using ExtensionValues = std::map<std::string, std::string>;

// What a page asks for in navigator.credentials.create.
struct ORVEXSDKKIT_EXPORT RegistrationOptions {
    Bytes challenge{};
    RelyingPartyEntity rp{};
    UserEntity user{};
    std::vector<CredentialParameters> pubKeyCredParams{};
    std::optional<std::uint32_t> timeout{};
    std::vector<CredentialDescriptor> excludeCredentials{};
    std::optional<AuthenticatorSelection> authenticatorSelection{};
    AttestationConveyance attestation = AttestationConveyance::none;
    ExtensionValues extensions{};
};

// What a page asks for in navigator.credentials.get.
struct ORVEXSDKKIT_EXPORT AuthenticationOptions {
    Bytes challenge{};
    std::optional<std::string> rpId{};
    std::optional<std::uint32_t> timeout{};
    std::vector<CredentialDescriptor> allowCredentials{};
    UserVerificationRequirement userVerification = UserVerificationRequirement::preferred;
    ExtensionValues extensions{};
};

// A new credential with everything the page receives of it.
struct ORVEXSDKKIT_EXPORT RegistrationResponse {
    Bytes credentialId{};
    Bytes clientDataJSON{};
    Bytes attestationObject{};
    Bytes authenticatorData{};
    std::vector<std::string> transports{};
    // The credential's public key as SubjectPublicKeyInfo (DER), when the
    // client can express it so.
    std::optional<Bytes> publicKey{};
    std::int64_t publicKeyAlgorithm = 0;
    ExtensionValues clientExtensionResults{};
};

// One signed assertion, with the user entity when the key returned it.
struct ORVEXSDKKIT_EXPORT AuthenticationResponse {
    Bytes credentialId{};
    std::optional<UserEntity> user{};
    Bytes clientDataJSON{};
    Bytes authenticatorData{};
    Bytes signature{};
    ExtensionValues clientExtensionResults{};
};

// The answer to the client's question for the PIN.
struct ORVEXSDKKIT_EXPORT PINAnswer {
    enum class Kind : std::int32_t { pin, cancel };
    Kind kind = Kind::cancel;
    std::string pin;

    static PINAnswer withPIN(std::string text) { return {Kind::pin, std::move(text)}; }
    static PINAnswer cancel() { return {}; }
};

enum class UserVerificationPolicy : std::int32_t { preferred, skipped, required };

// Handed with every ceremony call: how the client gets the PIN when the key
// needs it, and whether the key's own user verification may be used.
struct ORVEXSDKKIT_EXPORT CeremonyAuthorization {
    std::function<Task<PINAnswer>()> providePIN;
    UserVerificationPolicy uv = UserVerificationPolicy::preferred;
};

// An action the status offers, run asynchronously (cancel, fall back to PIN).
using CeremonyAction = std::function<Task<void>()>;

// The progress of one ceremony call.
template <class Result>
struct CeremonyStatus {
    struct WaitingForUser {
        CeremonyAction cancel;
    };
    struct WaitingForUserVerification {
        CeremonyAction cancel;
        // Absent when the client offers no switch to the PIN.
        std::optional<CeremonyAction> usePIN;
    };
    struct Processing {};
    struct Finished {
        Result result;
    };
    std::variant<WaitingForUser, WaitingForUserVerification, Processing, Finished> value;
};

// The statuses of one ceremony call; it fails with KeyClientError.
template <class Result>
using CeremonyStatusStream = AsyncStream<CeremonyStatus<Result>>;

// A WebAuthn client bound to one key session and one page origin.
class ORVEXSDKKIT_EXPORT WebAuthnClient {
public:
    virtual ~WebAuthnClient() = default;
    // Neither fails by itself: every failure arrives through the stream.
    virtual CeremonyStatusStream<RegistrationResponse> makeCredential(RegistrationOptions options,
                                                                      CeremonyAuthorization authorization) = 0;
    virtual CeremonyStatusStream<std::vector<AuthenticationResponse>> getAssertion(
        AuthenticationOptions options, CeremonyAuthorization authorization) = 0;
};

using WebAuthnClientPtr = std::shared_ptr<WebAuthnClient>;

}  // namespace platform::fido
