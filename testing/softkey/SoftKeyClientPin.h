#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/testing/softkey/SoftKeyCbor.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyControls.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyCrypto.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyOutcome.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyPinProtocol.h>

namespace softkey {

// Token permissions.
namespace permission {
inline constexpr std::uint8_t makeCredential = 0x01;
inline constexpr std::uint8_t getAssertion = 0x02;
inline constexpr std::uint8_t largeBlobWrite = 0x10;
}  // namespace permission

// The PIN and built-in user verification of the key: authenticatorClientPIN
// with both PIN/UV auth protocols, the retry counters, and the tokens that
// makeCredential and getAssertion check.
class SoftKeyClientPin {
public:
    static constexpr int maxPinRetries = 8;
    static constexpr int mismatchesUntilPowerCycle = 3;

    SoftKeyClientPin(const SoftKeyConfig& config, SeededRandom& random, const Fingerprint& fingerprint);

    // A new key-agreement key; tokens and the mismatch count are forgotten.
    void powerCycle();
    Outcome handle(const cbor_item_t* request);

    // The result of checking a request's pinUvAuthParam.
    struct TokenCheck {
        std::uint8_t status = status::ok;
        // The token came from built-in verification, which counted as the
        // user's presence too (once).
        bool userPresent = false;
    };
    // `rpId` binds the token to its relying party; absent for permissions
    // without one (large-blob writes).
    TokenCheck checkToken(const cbor_item_t* protocol, const Bytes& param, const Bytes& message,
                          std::uint8_t permission, const std::optional<std::string>& rpId);

    // The shared secret with a platform key (a COSE key, as hmac-secret
    // sends it) under the protocol `protocolItem` names (absent: 1).
    struct Agreement {
        SoftKeyPinProtocol protocol;
        Bytes secret;
    };
    std::variant<Agreement, std::uint8_t> agree(const cbor_item_t* platformKey, const cbor_item_t* protocolItem);

    // The verification that makeCredential or getAssertion asks for with the
    // uv option: a status after the finger was read.
    std::uint8_t verifyFingerprint();

    bool isPinSet() const { return pin_.has_value(); }
    bool hasBuiltInVerification() const { return fingerprintEnrolled_.has_value(); }
    bool isFingerprintEnrolled() const { return fingerprintEnrolled_.value_or(false); }
    bool isPinSupported() const { return pinSupported_; }
    bool forcePINChange() const { return forcePINChange_; }
    std::uint64_t minPINLength() const { return minPINLength_; }
    // The test key keeps the PIN itself, for tests to look at.
    const std::optional<std::string>& pin() const { return pin_; }
    int pinRetries() const { return pinRetries_; }
    int uvRetries() const { return uvRetries_; }

private:
    struct Token {
        Bytes value;
        std::uint8_t permissions = 0;
        std::optional<std::string> rpId;
        bool userPresent = false;
    };

    std::optional<SoftKeyPinProtocol> protocolOf(const cbor_item_t* item) const;
    Bytes keyAgreementReply() const;
    // The shared secret with the platform key in the request, or a status.
    std::variant<Bytes, std::uint8_t> sharedSecret(const cbor_item_t* request, const SoftKeyPinProtocol& protocol);
    std::variant<Bytes, std::uint8_t> sharedSecretWith(const cbor_item_t* platformKey,
                                                       const SoftKeyPinProtocol& protocol);
    std::uint8_t checkPinHash(const SoftKeyPinProtocol& protocol, const Bytes& secret, const cbor_item_t* request);
    std::variant<std::string, std::uint8_t> newPin(const SoftKeyPinProtocol& protocol, const Bytes& secret,
                                                   const Bytes& cipher);
    Bytes tokenReply(const SoftKeyPinProtocol& protocol, const Bytes& secret, Token token);

    Bytes setPin(const cbor_item_t* request, const SoftKeyPinProtocol& protocol);
    Bytes changePin(const cbor_item_t* request, const SoftKeyPinProtocol& protocol);
    Bytes pinToken(const cbor_item_t* request, const SoftKeyPinProtocol& protocol, bool withPermissions);
    Outcome uvToken(const cbor_item_t* request, const SoftKeyPinProtocol& protocol);

    SeededRandom& random_;
    const Fingerprint& fingerprint_;
    const std::vector<std::uint64_t> protocols_;
    const bool pinSupported_;
    const std::optional<bool> fingerprintEnrolled_;
    const int maxUvRetries_;
    std::uint64_t minPINLength_;
    bool forcePINChange_;
    std::optional<std::string> pin_;
    int pinRetries_ = maxPinRetries;
    int uvRetries_;
    int mismatches_ = 0;
    P256Key keyAgreement_;
    std::optional<Token> token_;
};

}  // namespace softkey
