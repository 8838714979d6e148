/*
 * Converts between a PuTTY forward text, an object holding four values, and the OpenSSH argument
 * text. Parsing cuts the text at "=", reads an optional protocol digit and a location letter from
 * the first piece, and takes the second piece as the destination. The two writers work from the
 * stored values alone, so "4R2222=host:22" comes back from puttyStringValue unchanged, while a
 * text with an unknown letter comes back with "L".
 */
#include <OrvexSDKKit/palettes/VXPuTTYSSHPortForward.h>

#include <vector>

#include <OrvexSDKKit/platform/text/Text.h>

namespace {

using Location = VXPuTTYSSHPortForward::Location;
using IPProtocol = VXPuTTYSSHPortForward::IPProtocol;

// Cuts at each "=", keeping empty pieces: "L80=" gives "L80" and "", and a text without "=" gives
// itself, so parts[0] exists for any input. The pieces are views into the text and must not
// outlive it.
std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto equals = text.find('=');
        parts.push_back(text.substr(0, equals));
        if (equals == std::string_view::npos) return parts;
        text.remove_prefix(equals + 1);
    }
}

// The user-perceived characters of a text, so that the letters and prefixes
// are never taken from the middle of a character.
class Characters {
public:
    explicit Characters(std::string_view text) : characters_(platform::graphemeClusters(text)) {}

    bool is(std::size_t index, std::string_view character) const {
        // An index past the end is simply no match, so callers can test the letter after a lone
        // "4" without checking the length first.
        return index < characters_.size() && characters_[index] == character;
    }
    // The text from the given character on; empty past the end.
    std::string from(std::size_t index) const {
        std::string rest;
        for (std::size_t i = index; i < characters_.size(); ++i) rest += characters_[i];
        return rest;
    }
    // The protocol a leading "4" or "6" selects.
    std::optional<IPProtocol> protocolPrefix() const {
        if (is(0, "4")) return IPProtocol::ipv4;
        if (is(0, "6")) return IPProtocol::ipv6;
        return std::nullopt;
    }

private:
    std::vector<std::string> characters_;
};

}  // namespace

std::optional<Location> VXPuTTYSSHPortForward::locationWithRawValue(std::int32_t rawValue) {
    // The cast is valid only because the enumerators run from 0 to 2 without a gap; a new one
    // needs this bound raised too, or its raw value is refused.
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<Location>(rawValue);
}

std::optional<IPProtocol> VXPuTTYSSHPortForward::ipProtocolWithRawValue(std::int32_t rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<IPProtocol>(rawValue);
}

VXPuTTYSSHPortForward::VXPuTTYSSHPortForward(std::string sourcePort, std::string destination, Location location,
                                             IPProtocol ipProtocol)
    : sourcePort_(std::move(sourcePort)),
      destination_(std::move(destination)),
      location_(location),
      ipProtocol_(ipProtocol) {}

std::shared_ptr<VXPuTTYSSHPortForward> VXPuTTYSSHPortForward::portForwardWithPuTTYStringValue(std::string_view text) {
    if (text.empty()) return nullptr;
    auto parts = fields(text);
    Characters first(parts[0]);
    auto prefix = first.protocolPrefix();

    if (parts.size() == 1) {
        // Without "=" only a dynamic forward makes sense, whatever the letter.
        std::string sourcePort;
        if (prefix) {
            // Skips two characters, the protocol digit and the letter after it, without looking at
            // the letter: "4D1080" gives port "1080" over IPv4.
            sourcePort = first.from(2);
        } else if (first.is(0, "d") || first.is(0, "D")) {
            sourcePort = first.from(1);
        }
        return std::make_shared<VXPuTTYSSHPortForward>(std::move(sourcePort), "", Location::dynamic,
                                                       prefix.value_or(IPProtocol::any));
    }

    // The letter sits one place later when a protocol digit precedes it. For "4R2222=host:22" it
    // is at 1 and the port starts at 2; for "L8080=server:80" they are at 0 and 1. Pieces after
    // the second are dropped, so "L80=a=b" has the destination "a".
    std::size_t letter = prefix ? 1 : 0;
    Location location = first.is(letter, "R") ? Location::remote : Location::local;
    return std::make_shared<VXPuTTYSSHPortForward>(first.from(letter + 1), std::string(parts[1]), location,
                                                   prefix.value_or(IPProtocol::any));
}

std::shared_ptr<VXPuTTYSSHPortForward> VXPuTTYSSHPortForward::dynamicPortForwardWithSourcePort(std::string sourcePort) {
    return std::make_shared<VXPuTTYSSHPortForward>(std::move(sourcePort), "", Location::dynamic, IPProtocol::any);
}

std::string VXPuTTYSSHPortForward::puttyStringValue() const {
    std::string text;
    if (ipProtocol_ == IPProtocol::ipv4) text += "4";
    if (ipProtocol_ == IPProtocol::ipv6) text += "6";
    // A location outside the enumeration (possible from the host) is written
    // as local, as the OpenSSH form reads it.
    text += location_ == Location::remote ? "R" : location_ == Location::dynamic ? "D" : "L";
    text += sourcePort_;
    // The "=" is written even when the destination is empty, because without it the parser would
    // read the text back as a dynamic forward.
    if (location_ != Location::dynamic) text += "=" + destination_;
    return text;
}

std::string VXPuTTYSSHPortForward::openSSHStringValue() const {
    if (location_ == Location::dynamic) return "-D " + sourcePort_;
    std::string host = destination_;
    std::string port = destination_;
    // Searching from the end keeps the colons of an IPv6 address in the host: "::1:80" splits into
    // "::1" and "80".
    if (auto colon = destination_.rfind(':'); colon != std::string::npos) {
        host = destination_.substr(0, colon);
        port = destination_.substr(colon + 1);
    }
    const char* separator = ipProtocol_ == IPProtocol::ipv6 ? "/" : ":";
    return std::string("-") + (location_ == Location::remote ? "R" : "L") + " " + sourcePort_ + separator + host +
           separator + port;
}
