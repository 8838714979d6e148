/*
 * Turns fractions or HTML text into three bytes, and the bytes back into HTML text. Both routes
 * end in the byte constructor: fractions pass through channel first, while text is trimmed,
 * checked for length and decoded two digits at a time. Text that fails a check gives a null
 * pointer instead of a partly filled colour.
 */
#include <OrvexSDKKit/palettes/VXRGBColorComponents.h>

#include <cmath>
#include <optional>

namespace {

constexpr std::string_view trimmed = "\r\n \t#";

std::optional<std::uint8_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

}  // namespace

VXRGBColorComponents::VXRGBColorComponents(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    : red_(red), green_(green), blue_(blue) {}

VXRGBColorComponents::VXRGBColorComponents(double redPercentage, double greenPercentage, double bluePercentage)
    : VXRGBColorComponents(channel(redPercentage), channel(greenPercentage), channel(bluePercentage)) {}

std::uint8_t VXRGBColorComponents::channel(double percentage) {
    double product = percentage * 256;
    // NaN needs its own test, since it compares false with both bounds and would reach the cast,
    // where converting it to an integer is undefined. The bounds keep every other value within a
    // byte.
    if (std::isnan(product) || product < 0) return 0;
    if (product > 255) return 255;
    return static_cast<std::uint8_t>(product);
}

std::shared_ptr<VXRGBColorComponents> VXRGBColorComponents::componentsWithHTMLColor(std::string_view htmlColor) {
    auto first = htmlColor.find_first_not_of(trimmed);
    if (first == std::string_view::npos) return nullptr;
    // With " #ff8000 " the first kept index is 2 and the last is 7, so the length is 6.
    auto digits = htmlColor.substr(first, htmlColor.find_last_not_of(trimmed) - first + 1);
    // Six bytes that are all ASCII hexadecimal digits are six characters, so
    // counting bytes here cannot let a longer text through.
    if (digits.size() != 6) return nullptr;
    std::uint8_t channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        auto high = hexDigit(digits[2 * i]);
        auto low = hexDigit(digits[2 * i + 1]);
        if (!high || !low) return nullptr;
        // The first digit counts sixteens: "F0" gives 15 * 16 + 0 = 240.
        channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return std::make_shared<VXRGBColorComponents>(channels[0], channels[1], channels[2]);
}

std::string VXRGBColorComponents::htmlColor() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (std::uint8_t value : {red_, green_, blue_}) {
        // Upper four bits first, then the lower four: 31 gives 1 and 15, written "1F".
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}
