#include <OrvexSDKKit/discovery/detail/DiscoveredEntry.h>

#include <string_view>

#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>

namespace discoverydetail {

namespace {

// The line breaks that split a line list: the ASCII ones, next line, and the
// line and paragraph separators.
std::size_t lineBreakLength(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (byte(at) >= 0x0A && byte(at) <= 0x0D) return 1;
    if (byte(at) == 0xC2 && byte(at + 1) == 0x85) return 2;
    if (byte(at) == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) return 3;
    return 0;
}

// Stands for a ";" that must not end the entry where entries are stored.
constexpr std::string_view semicolonLookAlike = "\uFF1B";

// One entry, however it is stored: on one line and without a ";".
std::string asOneEntry(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = lineBreakLength(text, i)) {
            line += ' ';
            i += length;
        } else if (text[i] == ';') {
            line += semicolonLookAlike;
            ++i;
        } else {
            line += text[i++];
        }
    }
    return line;
}

// Stands for a "<" that must not start a tag.
constexpr std::string_view lessThanLookAlike = "\uFF1C";

// The computer name ends at its first "<".
std::string asComputerName(const std::string& hostname) {
    std::string text;
    text.reserve(hostname.size());
    for (char c : asOneEntry(hostname)) {
        if (c == '<')
            text += lessThanLookAlike;
        else
            text += c;
    }
    return text;
}

// The name ends at the first "</Name>" of the entry; any other tag inside
// it stays part of the name.
std::string asName(const std::string& name) {
    static constexpr std::string_view closing = "</Name>";
    std::string text = asOneEntry(name);
    for (auto at = text.find(closing); at != std::string::npos; at = text.find(closing, at))
        text.replace(at, 1, lessThanLookAlike);
    return text;
}

}  // namespace

std::string discoveredEntry(const std::string& hostname, const std::string& name, std::int64_t port,
                            const std::string& protocol) {
    return VXTaggedComputerString(asComputerName(hostname), asName(name), port, protocol).taggedString();
}

}  // namespace discoverydetail
