#pragma once

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>

namespace platform::fido::detail {

// The options forms of WebAuthnJSON.h read from a document already parsed,
// for a caller that found the options inside a larger one: they are read
// where they are, never written out and parsed again. Failures are the same
// WebAuthnJSONError.
RegistrationOptions readCreationOptions(const nlohmann::json& document);
AuthenticationOptions readRequestOptions(const nlohmann::json& document);

}  // namespace platform::fido::detail
