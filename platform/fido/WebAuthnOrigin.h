#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

namespace platform::fido {

// The origin of the page a ceremony runs for: its serialised origin text
// ("https://example.com:8443") and its host.
struct ORVEXSDKKIT_EXPORT WebAuthnOrigin {
    std::string origin;
    std::string host;

    bool operator==(const WebAuthnOrigin&) const = default;
};

}  // namespace platform::fido
