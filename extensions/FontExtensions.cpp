/*
 * Describes fonts as text, measures a character and reaches the font manager's delegate through
 * selectors. Forwarding a font change looks up the delegate and messages it only when it responds
 * to the selector; a missing delegate or selector gives null, false or no action rather than an
 * error.
 */
#include <OrvexSDKKit/extensions/FontExtensions.h>

#include <charconv>
#include <cmath>
#include <limits>

#include <OrvexSDKKit/extensions/detail/SelectorDispatch.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

using platform::Font;
using platform::FontManager;
using platform::Object;

namespace {

// A double as the platform writes it: the shortest digits that read back
// as the same value, in positional form with at least one fractional digit
// for ordinary magnitudes ("13.0", "12.5"), with an exponent otherwise.
std::string shortestDecimal(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Zero is positional too, although it lies below the lower bound. 13 prints as "13" and gains
    // ".0" below, while 1e16 prints as "1e+16" and is left as it is.
    const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                positional ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (positional && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string vx_humanReadableDescription(const Font& font) {
    return font.displayName().value_or(font.fontName()) + ", " + shortestDecimal(font.pointSize()) + "pt";
}

double vx_widthOfWCharacter(const Font& font) {
    // Bounds this large keep the box from limiting the measured width.
    const double unbounded = std::numeric_limits<double>::max();
    return platform::boundingRectWithSize("W", font, {unbounded, unbounded}).width();
}

std::shared_ptr<Object> vx_delegate(FontManager& fontManager) {
    if (!fontManager.respondsTo("delegate")) return nullptr;
    std::any answer = fontManager.perform("delegate");
    // The pointer form of the cast gives null for an answer of another type, where the value form
    // would throw.
    const auto* delegate = std::any_cast<std::shared_ptr<Object>>(&answer);
    return delegate ? *delegate : nullptr;
}

void setVx_delegate(FontManager& fontManager, const std::shared_ptr<Object>& delegate) {
    if (fontManager.respondsTo("setDelegate:")) fontManager.perform("setDelegate:", {delegate});
}

bool vx_forwardChangeFontToDelegateIfPossible(FontManager& fontManager) {
    auto delegate = extensions::detail::sendOrFallback<std::shared_ptr<Object>>(
        fontManager, "vx_delegate", {}, [&] { return vx_delegate(fontManager); });
    if (!delegate || !delegate->respondsTo("changeFont:")) return false;
    // The manager passes itself as the sender, so a shared pointer must own it; shared_from_this
    // throws otherwise.
    delegate->perform("changeFont:", {std::static_pointer_cast<Object>(fontManager.shared_from_this())});
    return true;
}
