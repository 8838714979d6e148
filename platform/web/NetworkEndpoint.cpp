/*
 * Checks a host and port given as text before building an endpoint from them. The port is parsed
 * first, then the host must pass as an IP address or as a host name. hostPort skips the host check
 * and takes the string as given.
 */
#include <OrvexSDKKit/platform/web/NetworkEndpoint.h>

#include <arpa/inet.h>

#include <charconv>

namespace platform {

namespace {

bool isIPAddress(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // inet_pton needs a terminated string, which a string_view does not promise; the 16 bytes hold
    // the larger IPv6 result.
    std::string text(host);
    unsigned char address[16];
    return inet_pton(AF_INET, text.c_str(), address) == 1 || inet_pton(AF_INET6, text.c_str(), address) == 1;
}

// Letters, digits, hyphens and underscores in dot-separated labels; bytes
// of non-ASCII characters are let through for internationalised names,
// which the resolver converts.
bool isHostName(std::string_view host) {
    // One trailing dot marks a fully qualified name and does not count towards the length, so
    // "example.com." passes but "a..b" fails on its empty label.
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelLength = 0;
    for (char character : host) {
        auto byte = static_cast<unsigned char>(character);
        if (character == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
            continue;
        }
        bool allowed = byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        if (!allowed || ++labelLength > 63) return false;
    }
    return labelLength > 0;
}

}  // namespace

std::optional<NetworkPort> NetworkPort::make(std::uint16_t value) {
    if (value == 0) return std::nullopt;
    return NetworkPort(value);
}

std::optional<NetworkEndpoint> NetworkEndpoint::createHost(std::string_view host, std::string_view port) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "80x". The range check
    // must precede the narrowing cast, or 65616 would turn into port 80.
    if (error != std::errc() || end != port.data() + port.size() || value > 0xFFFF) return std::nullopt;
    auto networkPort = NetworkPort::make(static_cast<std::uint16_t>(value));
    if (!networkPort || !(isIPAddress(host) || isHostName(host))) return std::nullopt;
    return NetworkEndpoint(std::string(host), *networkPort);
}

NetworkEndpoint NetworkEndpoint::hostPort(std::string host, NetworkPort port) {
    return NetworkEndpoint(std::move(host), port);
}

}  // namespace platform
