#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/values/Data.h>

namespace platform {

// Base64 with the standard alphabet and "=" completion (RFC 4648), written
// as one line.
ORVEXSDKKIT_EXPORT std::string base64Encode(const Data& data);

// Decodes Base64 text. By default any character outside the alphabet makes
// the text invalid; with `ignoreUnknownCharacters` such characters (line
// breaks, spaces) are skipped first, as the platform's decoder does with that
// option. Padding is optional at the end but, when present, must complete the
// last group. Nothing when the text is not valid Base64.
ORVEXSDKKIT_EXPORT std::optional<Data> base64Decode(std::string_view text, bool ignoreUnknownCharacters = false);

}  // namespace platform
