#pragma once

#include <memory>
#include <set>
#include <string>

#include <OrvexSDKKit/platform/fido/KeyClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>

namespace platform::fido::detail {

class HidrawConnection;

// The WebAuthn ceremonies over libfido2 on one key connection: the relying
// party checked against the page's origin, the client data made and hashed,
// the user verified by the key's own sensor or by a PIN asked through the
// caller, and the key's progress read from its keepalives. Cancel goes to the
// key as a CTAPHID CANCEL through our channel, so it reaches a key that is
// waiting for a touch while libfido2 blocks in its read.
class Fido2WebAuthnClient final : public WebAuthnClient {
public:
    // A missing connection makes every ceremony fail as an absent key.
    Fido2WebAuthnClient(std::shared_ptr<HidrawConnection> connection, WebAuthnOrigin origin,
                        std::set<std::string> allowedExtensions, PublicSuffixPredicate isPublicSuffix);

    CeremonyStatusStream<RegistrationResponse> makeCredential(RegistrationOptions options,
                                                              CeremonyAuthorization authorization) override;
    CeremonyStatusStream<std::vector<AuthenticationResponse>> getAssertion(
        AuthenticationOptions options, CeremonyAuthorization authorization) override;

    struct Context;

private:
    std::shared_ptr<const Context> context_;
};

}  // namespace platform::fido::detail
