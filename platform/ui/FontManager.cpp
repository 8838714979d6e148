#include <OrvexSDKKit/platform/ui/FontManager.h>

namespace platform {

std::shared_ptr<FontManager> FontManager::shared() {
    static auto& manager = *new std::shared_ptr<FontManager>(create<FontManager>());
    return manager;
}

namespace {

FontPtr withTraits(const FontPtr& font, std::uint32_t traitMask, bool on) {
    if (!font) return nullptr;
    FontTraits traits = font->traits();
    if (traitMask & FontManager::boldFontMask) traits.bold = on;
    if (traitMask & FontManager::italicFontMask) traits.italic = on;
    if (traits == font->traits()) return font;
    return std::make_shared<Font>(font->fontName(), font->pointSize(), font->displayName(), traits);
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
        const auto* delegate = arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<Object>>(&arguments[0]);
        delegate_ = delegate ? std::weak_ptr<Object>(*delegate) : std::weak_ptr<Object>();
        return std::any{};
    });
}

}  // namespace platform
