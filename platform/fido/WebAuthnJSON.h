#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>

namespace platform::fido {

// Options JSON a page sent that cannot be read: not JSON, a required member
// missing, a member of the wrong type, a byte string that is not base64url.
// The message names the member, never its value.
class ORVEXSDKKIT_EXPORT WebAuthnJSONError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads PublicKeyCredentialCreationOptionsJSON (WebAuthn Level 3). Members
// outside the form are ignored, unknown requirement texts read as absent. The
// inputs of the extensions the client knows (prf, credProtect, credBlob,
// getCredBlob, credProps, largeBlob, minPinLength) are checked as a browser
// checks them before it asks a key.
ORVEXSDKKIT_EXPORT RegistrationOptions readCreationOptionsJSON(std::string_view json);

// Reads PublicKeyCredentialRequestOptionsJSON (WebAuthn Level 3).
ORVEXSDKKIT_EXPORT AuthenticationOptions readRequestOptionsJSON(std::string_view json);

// RegistrationResponseJSON and AuthenticationResponseJSON as compact text,
// members in the form's order, byte strings as base64url.
ORVEXSDKKIT_EXPORT std::string writeRegistrationResponseJSON(const RegistrationResponse& response);
ORVEXSDKKIT_EXPORT std::string writeAuthenticationResponseJSON(const AuthenticationResponse& response);

}  // namespace platform::fido
