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
// getNextAssertion, clientPIN through SoftKeyClientPin. Every answer is
// canonical CBOR.
class SoftKeyCtap2 {
public:
    SoftKeyCtap2(SoftKeyConfig config, SoftKeyScript& script);

    // `request` is the command byte followed by its CBOR parameters.
    Outcome handle(const Bytes& request);
    void powerCycle();

    const SoftKeyConfig& config() const { return config_; }
    const SoftKeyClientPin& clientPin() const { return clientPin_; }
    const SoftKeyCredentialStore& credentials() const { return store_; }

private:
    Bytes getInfo() const;
    Outcome makeCredential(const cbor_item_t* request);
    Outcome getAssertion(const cbor_item_t* request);
    Bytes getNextAssertion();

    struct Assertion {
        Bytes credentialId;
        std::string rpId;
        Bytes clientDataHash;
        std::uint8_t flags = 0;
        bool withUser = false;
        std::optional<std::size_t> numberOfCredentials;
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
};

}  // namespace softkey
