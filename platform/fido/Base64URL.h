#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fido {

// base64url (RFC 4648, section 5) without "=" padding, as the WebAuthn JSON
// forms carry byte strings.
ORVEXSDKKIT_EXPORT std::string base64urlEncode(const std::vector<std::uint8_t>& bytes);

// Decodes base64url strictly: only the URL-safe alphabet, no padding, no
// white space, and the unused bits of the last character must be zero, so a
// byte string has exactly one text. Nothing when the text breaks any rule.
ORVEXSDKKIT_EXPORT std::optional<std::vector<std::uint8_t>> base64urlDecode(std::string_view text);

}  // namespace platform::fido
