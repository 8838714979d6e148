#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <string>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/fido/AuthenticatorInfo.h>
#include <OrvexSDKKit/platform/fido/KeyConnection.h>
#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>
#include <OrvexSDKKit/platform/tasks/Task.h>

// What ceremony code gets for the connected key. It stays usable while the
// key's connection is open; afterwards its calls fail with the key client's
// errors.
struct ORVEXSDKKIT_EXPORT FidoUI::ActiveSession {
    platform::fido::WebAuthnClientPtr client;
    // The key's own minimum, or 4 when it reports none.
    std::int64_t minPINLength = 4;
    // True exactly when the key reports the "clientPin" option as true.
    bool hasPin = false;
    // Both fail with the session's KeySessionError, unchanged.
    std::function<platform::Task<void>(std::string newPIN)> setPIN;
    std::function<platform::Task<void>(std::string currentPIN, std::string newPIN)> changePIN;

    // The session of a key: client shared, PIN facts from its information, PIN
    // actions bound to the session with no protocol version (the session
    // picks one the key supports).
    static ActiveSession derive(platform::fido::WebAuthnClientPtr client, const platform::fido::AuthenticatorInfo& info,
                                platform::fido::KeySessionPtr session);
};
