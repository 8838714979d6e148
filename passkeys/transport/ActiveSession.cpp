#include <OrvexSDKKit/passkeys/transport/ActiveSession.h>

#include <limits>

FidoUI::ActiveSession FidoUI::ActiveSession::derive(platform::fido::WebAuthnClientPtr client,
                                                    const platform::fido::AuthenticatorInfo& info,
                                                    platform::fido::KeySessionPtr session) {
    ActiveSession active;
    active.client = std::move(client);
    if (info.minPINLength) {
        // A length beyond the signed range is no real key's; it stays the
        // largest length we can express rather than turning negative.
        constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        active.minPINLength = static_cast<std::int64_t>(std::min(*info.minPINLength, largest));
    }
    active.hasPin = info.option("clientPin").value_or(false);
    active.setPIN = [session](std::string newPIN) { return session->setPIN(std::move(newPIN), std::nullopt); };
    active.changePIN = [session](std::string currentPIN, std::string newPIN) {
        return session->changePIN(std::move(currentPIN), std::move(newPIN), std::nullopt);
    };
    return active;
}
