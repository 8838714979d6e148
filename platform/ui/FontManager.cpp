/*
 * Holds the shared font manager and derives bold or italic variants of a font. Both conversions go
 * through withTraits, which changes the masked traits and has faceName build the matching name.
 * The delegate is reached by selectors registered in setUp.
 */
#include <OrvexSDKKit/platform/ui/FontManager.h>

#include <string>

#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>

namespace platform {

std::shared_ptr<FontManager> FontManager::shared() {
    // The pointer is allocated and not deleted, so the manager stays usable while other static
    // objects are destroyed at exit.
    static auto& manager = *new std::shared_ptr<FontManager>(create<FontManager>());
    return manager;
}

namespace {

const char* styleName(const FontTraits& traits) {
    if (traits.bold && traits.italic) return "BoldItalic";
    if (traits.bold) return "Bold";
    if (traits.italic) return "Italic";
    return "Regular";
}

// The face of another style has a name of its own, as the platform's faces
// do: the family, then the style ("SystemFont-Bold"). A bare family name
// gets a style only when it needs one.
std::string faceName(const std::string& fontName, const FontTraits& traits) {
    const auto [family, oldStyle] = detail::splitFaceName(fontName);
    const std::string style = styleName(traits);
    // Regular is left out just for a name that had no style: "SystemFont" stays as it is, while
    // "SystemFont-Bold" without bold becomes "SystemFont-Regular".
    if (style == "Regular" && oldStyle.empty()) return family;
    return family + "-" + style;
}

FontPtr withTraits(const FontPtr& font, std::uint32_t traitMask, bool on) {
    if (!font) return nullptr;
    FontTraits traits = font->traits();
    if (traitMask & FontManager::boldFontMask) traits.bold = on;
    if (traitMask & FontManager::italicFontMask) traits.italic = on;
    // When nothing changes, the caller gets the same font object back, with its name untouched.
    if (traits == font->traits()) return font;
    return std::make_shared<Font>(faceName(font->fontName(), traits), font->pointSize(), std::nullopt, traits);
}

}  // namespace

FontPtr FontManager::convertFontToHaveTrait(const FontPtr& font, std::uint32_t traitMask) const {
    return withTraits(font, traitMask, true);
}

FontPtr FontManager::convertFontToNotHaveTrait(const FontPtr& font, std::uint32_t traitMask) const {
    return withTraits(font, traitMask, false);
}

void FontManager::setUp() {
    registerSelector("delegate", [this](const Arguments&) { return std::any(delegate_.lock()); });
    registerSelector("setDelegate:", [this](const Arguments& arguments) {
        // The pointer form of any_cast gives null on a type mismatch, so a missing argument or one
        // of another type clears the delegate.
        const auto* delegate = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<Object>>(&arguments[0]);
        delegate_ = delegate ? std::weak_ptr<Object>(*delegate) : std::weak_ptr<Object>();
        return std::any{};
    });
}

}  // namespace platform
