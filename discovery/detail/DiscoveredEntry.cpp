#include <OrvexSDKKit/discovery/detail/DiscoveredEntry.h>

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

std::string onOneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = lineBreakLength(text, i)) {
            line += ' ';
            i += length;
        } else {
            line += text[i++];
        }
    }
    return line;
}

}  // namespace

std::string discoveredEntry(const std::string& hostname, const std::string& name, std::int64_t port,
                            const std::string& protocol) {
    return VXTaggedComputerString(onOneLine(hostname), onOneLine(name), port, protocol).taggedString();
}

}  // namespace discoverydetail
