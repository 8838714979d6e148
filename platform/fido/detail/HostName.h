#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::fido::detail {

// A host as URLs and relying-party identifiers compare it: a domain in
// lower-case ASCII (international names through UTS #46 processing), or an
// IP address in its canonical text (IPv6 without brackets).
struct HostName {
    std::string text;
    bool isIPAddress = false;
    bool isIPv6 = false;
};

// Nothing when the text is neither a valid domain nor an IP address.
std::optional<HostName> parseHostName(std::string_view text);

}  // namespace platform::fido::detail
