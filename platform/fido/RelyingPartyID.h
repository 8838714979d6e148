#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string_view>

#include <OrvexSDKKit/platform/fido/KeyClient.h>

namespace platform::fido {

// Whether a page on `originHost` may use `rpId`: the identifier must equal
// the host, or be a registrable domain suffix of it, that is, a suffix ending
// at a label boundary that is no public suffix and does not lie inside the
// host's public suffix. IP addresses only match themselves. Both texts are
// compared in their canonical form (lower case, international names in
// ASCII); an identifier that is no valid host is refused.
ORVEXSDKKIT_EXPORT bool isRegistrableDomainSuffixOrEqual(std::string_view rpId, std::string_view originHost,
                                                         const PublicSuffixPredicate& isPublicSuffix);

}  // namespace platform::fido
