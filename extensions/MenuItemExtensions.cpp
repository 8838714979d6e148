/*
 * Styles a two-part menu title and asks for item images to be shown. The title and subtitle are
 * joined into one string first, then given fonts and colours by range, and last a truncating style
 * over the whole.
 */
#include <OrvexSDKKit/extensions/MenuItemExtensions.h>

#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

using platform::AttributedString;
using platform::Color;
using platform::Font;
using platform::TextAttributes;

namespace VXNSMenuItem {

platform::AttributedStringPtr vx_attributedTitleForSelectionMenuItem(const std::string& title,
                                                                     const std::string& subtitle) {
    // A blank subtitle is appended as it is, without the arrow.
    const std::string tail = vx_isNilOrEmptyOrWhitespace(subtitle) ? subtitle : "  \u2192  " + subtitle;
    auto text = std::make_shared<AttributedString>(title + tail);
    // Ranges count UTF-16 units, not bytes: "Open" with subtitle "x" gives a title range of 0, 4
    // and a tail range of 4, 6.
    const auto titleLength = static_cast<std::int64_t>(platform::utf16Length(title));
    const auto tailLength = static_cast<std::int64_t>(platform::utf16Length(tail));
    if (titleLength > 0) text->addAttributes({Font::menuFont(13), Color::label(), {}}, {0, titleLength});
    if (tailLength > 0) text->addAttributes({Font::menuFont(11), Color::lightGray(), {}}, {titleLength, tailLength});
    platform::ParagraphStyle truncating;
    truncating.lineBreakMode = platform::LineBreakMode::byTruncatingTail;
    text->addAttributes({nullptr, nullptr, truncating}, {0, text->length()});
    return text;
}

}  // namespace VXNSMenuItem

void vx_ensureImageAlwaysVisible(platform::MenuItem& item) {
    if (platform::Application::shared()->isSystemVersionAtLeast(27)) item.setPreferredImageVisibility(1);
}
