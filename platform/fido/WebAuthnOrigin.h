#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::fido {

// Why a text is not the origin of a page that may run a ceremony.
class ORVEXSDKKIT_EXPORT WebAuthnOriginError : public std::runtime_error {
public:
    enum class Kind : std::int32_t { notAURL, missingHost, notSecureContext, notAnOrigin };
    WebAuthnOriginError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The origin of the page a ceremony runs for: its serialised origin text
// ("https://example.com:8443") and its host as URLs write it (IPv6
// addresses in brackets).
struct ORVEXSDKKIT_EXPORT WebAuthnOrigin {
    std::string origin;
    std::string host;

    bool operator==(const WebAuthnOrigin&) const = default;

    // Reads a URL's origin: scheme and host lower-cased, international host
    // names in their ASCII form, the scheme's default port left out, path,
    // query and fragment dropped. Only secure contexts run ceremonies: https,
    // or http on this machine (localhost, loopback addresses). Fails with
    // WebAuthnOriginError.
    static WebAuthnOrigin parse(std::string_view url);
    // Reads an origin as a page states it: scheme, host and port, nothing
    // else. User information, a path (even "/"), a query or a fragment make
    // the text a URL but no origin (notAnOrigin).
    static WebAuthnOrigin parseOrigin(std::string_view text);
};

// Whether two URLs have the same scheme, host and port, a scheme's default
// port counting as none. Text that is no URL with a host matches nothing.
ORVEXSDKKIT_EXPORT bool isSameOrigin(std::string_view first, std::string_view second);

}  // namespace platform::fido
