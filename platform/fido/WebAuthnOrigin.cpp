/*
 * Splits a URL's text by hand into scheme, host and port and decides whether a page there may run
 * a ceremony. parseURLOrigin does the splitting for every entry point and throws at the first
 * problem it meets. WebAuthnOrigin::parse and parseOrigin hand its result to secureOrigin, which
 * demands https or a local http host before it builds the public value. isSameOrigin leaves that
 * demand out and compares serialised forms only, so it also answers for schemes that could not run
 * a ceremony.
 */
#include <OrvexSDKKit/platform/fido/WebAuthnOrigin.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include <OrvexSDKKit/platform/fido/detail/HostName.h>

namespace platform::fido {

namespace {

using Kind = WebAuthnOriginError::Kind;

struct URLOrigin {
    std::string scheme;
    detail::HostName host;
    std::optional<std::uint16_t> port;  // absent for the scheme's default

    std::string hostText() const { return host.isIPv6 ? "[" + host.text + "]" : host.text; }
    std::string serialised() const {
        std::string text = scheme + "://" + hostText();
        // Appended in two steps: GCC 12 at -O3 warns (-Wrestrict) about
        // ":" + a temporary string.
        if (port) text.append(":").append(std::to_string(*port));
        return text;
    }
};

bool isSchemeCharacter(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::optional<std::uint16_t> defaultPort(const std::string& scheme) {
    if (scheme == "https" || scheme == "wss") return 443;
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "ftp") return 21;
    return std::nullopt;
}

// What may follow the host and port: anything of a URL, or nothing, as in
// an origin's own text.
enum class Form { url, originOnly };

URLOrigin parseURLOrigin(std::string_view url, Form form = Form::url) {
    // Leading and trailing controls and spaces are not part of a URL.
    while (!url.empty() && static_cast<unsigned char>(url.front()) <= 0x20) url.remove_prefix(1);
    while (!url.empty() && static_cast<unsigned char>(url.back()) <= 0x20) url.remove_suffix(1);
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        throw WebAuthnOriginError(Kind::notAURL, "The origin has no scheme.");
    URLOrigin origin;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(url[i], i == 0)) throw WebAuthnOriginError(Kind::notAURL, "The origin is not a URL.");
        origin.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    auto rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") throw WebAuthnOriginError(Kind::missingHost, "The origin has no host.");
    rest.remove_prefix(2);
    auto authority = rest.substr(0, rest.find_first_of("/?#\\"));
    const auto at = authority.rfind('@');
    if (form == Form::originOnly && (authority.size() != rest.size() || at != std::string_view::npos))
        throw WebAuthnOriginError(Kind::notAnOrigin, "The origin has user information, a path, a query or a fragment.");
    // Credentials in a URL are no part of its origin.
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view hostText = authority;
    std::optional<std::string_view> portText;
    // Colons inside an IPv6 address must not be taken for the port's: "[::1]" has none after its
    // bracket and so no port, "[::1]:8443" has one.
    const auto bracketEnd = authority.rfind(']');
    const auto portColon = authority.rfind(':');
    if (portColon != std::string_view::npos && (bracketEnd == std::string_view::npos || portColon > bracketEnd)) {
        hostText = authority.substr(0, portColon);
        portText = authority.substr(portColon + 1);
    }
    if (hostText.empty()) throw WebAuthnOriginError(Kind::missingHost, "The origin has no host.");
    auto host = detail::parseHostName(hostText);
    if (!host) throw WebAuthnOriginError(Kind::notAURL, "The origin's host is not valid.");
    origin.host = std::move(*host);
    if (portText && !portText->empty()) {
        // Five digits at most keep std::stoul from overflowing; the range check below then refuses
        // 65536 to 99999.
        if (portText->size() > 5 ||
            !std::all_of(portText->begin(), portText->end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw WebAuthnOriginError(Kind::notAURL, "The origin's port is not valid.");
        const auto number = std::stoul(std::string(*portText));
        if (number > 65535) throw WebAuthnOriginError(Kind::notAURL, "The origin's port is not valid.");
        if (number != defaultPort(origin.scheme)) origin.port = static_cast<std::uint16_t>(number);
    }
    return origin;
}

// The "127." prefix counts only for hosts parsed as IP addresses, so a name such as
// "127.example.com" is not local. One trailing dot is ignored: "localhost." is local too.
bool isLocalHost(const detail::HostName& host) {
    if (host.isIPv6) return host.text == "::1";
    if (host.isIPAddress) return host.text.starts_with("127.");
    std::string_view name = host.text;
    if (name.ends_with(".")) name.remove_suffix(1);
    return name == "localhost" || name.ends_with(".localhost");
}

WebAuthnOrigin secureOrigin(const URLOrigin& parsed) {
    const bool secure = parsed.scheme == "https" || (parsed.scheme == "http" && isLocalHost(parsed.host));
    if (!secure) throw WebAuthnOriginError(Kind::notSecureContext, "The origin is not a secure context.");
    return WebAuthnOrigin{parsed.serialised(), parsed.hostText()};
}

}  // namespace

WebAuthnOrigin WebAuthnOrigin::parse(std::string_view url) { return secureOrigin(parseURLOrigin(url)); }

WebAuthnOrigin WebAuthnOrigin::parseOrigin(std::string_view text) {
    return secureOrigin(parseURLOrigin(text, Form::originOnly));
}

bool isSameOrigin(std::string_view first, std::string_view second) {
    try {
        return parseURLOrigin(first).serialised() == parseURLOrigin(second).serialised();
    } catch (const WebAuthnOriginError&) {
        return false;
    }
}

}  // namespace platform::fido
