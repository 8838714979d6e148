#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string_view>

#include <OrvexSDKKit/platform/fido/WebAuthnClient.h>

namespace platform::fido {

enum class ClientDataType : std::int32_t { create, get };

// The client data a ceremony signs over, in the one serialisation relying
// parties may parse with a fixed-prefix check: type, challenge (base64url),
// origin, crossOrigin false, in that order, strings escaped only where JSON
// needs it.
ORVEXSDKKIT_EXPORT Bytes makeClientDataJSON(ClientDataType type, const Bytes& challenge, std::string_view origin);

// The attestation object a registration returns: the CBOR map of "fmt",
// "attStmt" (already CBOR, as the key sent it) and "authData", its keys in
// canonical order.
ORVEXSDKKIT_EXPORT Bytes makeAttestationObject(std::string_view format, const Bytes& statementCBOR,
                                               const Bytes& authenticatorData);

}  // namespace platform::fido
