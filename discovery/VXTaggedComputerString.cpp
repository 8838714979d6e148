#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>

#include <charconv>

#include <OrvexSDKKit/extensions/StringExtensions.h>

namespace {

// Takes the content between the first opening and the first closing tag out
// of the text, tags included. Empty content, or a closing tag that does not
// come after the opening one, leaves the text as it is.
std::optional<std::string> extractTag(std::string& text, std::string_view opening, std::string_view closing) {
    const auto open = text.find(opening);
    if (open == std::string::npos) return std::nullopt;
    const auto close = text.find(closing);
    if (close == std::string::npos) return std::nullopt;
    const auto contentStart = open + opening.size();
    if (close <= contentStart) return std::nullopt;
    std::string content = text.substr(contentStart, close - contentStart);
    text.erase(open, close + closing.size() - open);
    return content;
}

// A whole decimal integer within 64 bits: optional sign, digits, nothing else.
std::optional<std::int64_t> parsePort(const std::string& content) {
    if (vx_isNilOrEmptyOrWhitespace(content)) return std::nullopt;
    std::string_view digits = content;
    const bool negative = digits.front() == '-';
    if (digits.front() == '+' || negative) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Keep the "-" so that the most negative value still fits.
    std::string_view number = negative ? std::string_view(content) : digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// The platform's newline set, each character a separator on its own: the
// length of the separator that starts at `position`, or 0.
std::size_t separatorAt(std::string_view text, std::size_t position) {
    switch (text[position]) {
        case '\n':
        case '\r':
        case '\v':
        case '\f': return 1;
        case '\xC2': return text.substr(position, 2) == "\xC2\x85" ? 2 : 0;  // next line
        case '\xE2': {
            auto three = text.substr(position, 3);
            return three == "\xE2\x80\xA8" || three == "\xE2\x80\xA9" ? 3 : 0;  // line, paragraph separator
        }
        default: return 0;
    }
}

// Calls take(line) for each line, the last one included even when empty.
template <class Take>
void forEachLine(std::string_view text, Take take) {
    std::size_t start = 0;
    for (std::size_t position = 0; position < text.size();) {
        std::size_t separatorLength = separatorAt(text, position);
        if (separatorLength == 0) {
            ++position;
            continue;
        }
        take(text.substr(start, position - start));
        position += separatorLength;
        start = position;
    }
    take(text.substr(start));
}

}  // namespace

VXTaggedComputerString::VXTaggedComputerString(std::string computerName, std::optional<std::string> name,
                                               std::optional<std::int64_t> port, std::optional<std::string> protocol)
    : computerName_(std::move(computerName)), name_(std::move(name)), port_(port), protocol_(std::move(protocol)) {}

VXTaggedComputerString::VXTaggedComputerString(std::string_view taggedString) {
    std::string working(taggedString);
    name_ = extractTag(working, "<Name>", "</Name>");
    if (auto port = extractTag(working, "<Port>", "</Port>")) port_ = parsePort(*port);
    protocol_ = extractTag(working, "<Protocol>", "</Protocol>");
    computerName_ = working.substr(0, working.find('<'));
}

VXTaggedComputerString::Ptr VXTaggedComputerString::initWithComputerName(std::string computerName,
                                                                         std::optional<std::string> name,
                                                                         std::optional<platform::Number> port,
                                                                         std::optional<std::string> protocol) {
    std::optional<std::int64_t> integerPort;
    if (port) integerPort = port->int64Value();
    return std::make_shared<VXTaggedComputerString>(std::move(computerName), std::move(name), integerPort,
                                                    std::move(protocol));
}

std::optional<platform::Number> VXTaggedComputerString::bridgedPort() const {
    if (!port_) return std::nullopt;
    return platform::Number(*port_);
}

std::string VXTaggedComputerString::taggedString() const {
    std::string text = computerName_;
    if (name_) text += "<Name>" + *name_ + "</Name>";
    if (port_) text += "<Port>" + std::to_string(*port_) + "</Port>";
    if (protocol_) text += "<Protocol>" + *protocol_ + "</Protocol>";
    return text;
}

std::vector<VXTaggedComputerString::Ptr> VXTaggedComputerString::taggedComputerStrings(
    std::string_view lineBreakSeparatedStrings) {
    std::vector<Ptr> entries;
    forEachLine(lineBreakSeparatedStrings, [&entries](std::string_view line) {
        if (!vx_isNilOrEmptyOrWhitespace(line)) entries.push_back(std::make_shared<VXTaggedComputerString>(line));
    });
    return entries;
}

std::string VXTaggedComputerString::taggedStringsSeparatedBySemicolon(const std::vector<Ptr>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        if (&entry != &entries.front()) text += ';';
        // A missing entry keeps its place as an empty piece.
        if (entry) text += entry->taggedString();
    }
    return text;
}
