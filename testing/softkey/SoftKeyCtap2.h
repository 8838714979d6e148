#pragma once

#include <deque>
#include <optional>

#include <OrvexSDKKit/testing/softkey/SoftKeyClientPin.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyControls.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyCredentialStore.h>
#include <OrvexSDKKit/testing/softkey/SoftKeyOutcome.h>

namespace softkey {

// What the tests set for the next commands and what they look at afterwards.
struct SoftKeyScript {
    Touch touch;
    Fingerprint fingerprint = Fingerprint::match;
    // The next command (of the given kind, or any) answers this status
    // without doing anything.
    std::optional<std::uint8_t> nextStatus;
    std::optional<std::uint8_t> nextStatusFor;
    std::vector<SeenCommand> seen;
};

// The CTAP2 commands of the key: getInfo, makeCredential, getAssertion and
// getNextAssertion with the extensions the configuration lists (hmac-secret,
// credProtect, credBlob, largeBlobKey, minPinLength), clientPIN through
// SoftKeyClientPin, and the large-blob storage. Every answer is canonical
// CBOR.
class SoftKeyCtap2 {
public:
    SoftKeyCtap2(SoftKeyConfig config, SoftKeyScript& script);

    // `request` is the command byte followed by its CBOR parameters.
    Outcome handle(const Bytes& request);
    void powerCycle();

    const SoftKeyConfig& config() const { return config_; }
    const SoftKeyClientPin& clientPin() const { return clientPin_; }
    const SoftKeyCredentialStore& credentials() const { return store_; }
    // The serialised large-blob array with its trailing digest, as stored.
    const Bytes& largeBlobArray() const { return largeBlobArray_; }

private:
    Bytes getInfo() const;
    Outcome makeCredential(const cbor_item_t* request);
    Outcome getAssertion(const cbor_item_t* request);
    Bytes getNextAssertion();
    Bytes largeBlobs(const cbor_item_t* request);

    // hmac-secret's input of one getAssertion: the salts and how the outputs
    // go back.
    struct HmacSecret {
        SoftKeyPinProtocol protocol;
        Bytes secret;
        Bytes salts;  // one or two of 32 bytes
    };
    struct Assertion {
        Bytes credentialId;
        std::string rpId;
        Bytes clientDataHash;
        std::uint8_t flags = 0;
        bool withUser = false;
        std::optional<std::size_t> numberOfCredentials;
        std::optional<HmacSecret> hmacSecret{};
        bool credBlob = false;
        bool largeBlobKey = false;
    };
    // How a request verifies its user: a PIN/UV token, built-in verification
    // (the uv option) or not at all.
    struct Verification {
        std::uint8_t status = status::ok;
        std::uint8_t verified = 0;  // the UV flag, or 0
        bool presenceGiven = false;
        bool fingerprintNeeded = false;
    };
    Verification verifyUser(const cbor_item_t* request, std::int64_t paramKey, const Bytes& clientDataHash,
                            std::uint8_t permission, const std::string& rpId, bool uvOption);
    Bytes assertionReply(const Assertion& assertion);
    Bytes authenticatorData(const std::string& rpId, std::uint8_t flags, std::uint32_t counter,
                            const Bytes& attested = {}) const;

    SoftKeyConfig config_;
    SoftKeyScript& script_;
    SeededRandom random_;
    SoftKeyCredentialStore store_;
    SoftKeyClientPin clientPin_;
    // The credentials left for getNextAssertion.
    std::deque<Assertion> nextAssertions_;
    Bytes largeBlobArray_;
    // A large-blob write in fragments: the bytes so far and the whole length.
    Bytes largeBlobWrite_;
    std::optional<std::size_t> largeBlobWriteLength_;
};

}  // namespace softkey
