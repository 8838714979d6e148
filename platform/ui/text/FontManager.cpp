#include <OrvexSDKKit/platform/ui/text/FontManager.h>

#include <string>

#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/panels/FontPanel.h>

namespace platform {

std::shared_ptr<FontManager> FontManager::shared() {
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
    if (style == "Regular" && oldStyle.empty()) return family;
    return family + "-" + style;
}

FontPtr withTraits(const FontPtr& font, std::uint32_t traitMask, bool on) {
    if (!font) return nullptr;
    FontTraits traits = font->traits();
    if (traitMask & FontManager::boldFontMask) traits.bold = on;
    if (traitMask & FontManager::italicFontMask) traits.italic = on;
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

void FontManager::setSelectedFont(FontPtr font, bool isMultiple) {
    selectedFont_ = std::move(font);
    isMultiple_ = isMultiple;
    if (auto content = panel_ ? panel_->contentView() : nullptr) content->setNeedsDisplay(true);
}

std::shared_ptr<FontPanel> FontManager::fontPanel(bool create) {
    if (!panel_ && create && panelCanBeMade_)
        panel_ = platform::create<FontPanel>(std::static_pointer_cast<FontManager>(shared_from_this()));
    return panel_;
}

void FontManager::orderFrontFontPanel(const std::shared_ptr<Object>&) {
    if (auto panel = fontPanel(true)) panel->orderFront();
}

FontPtr FontManager::convertFont(const FontPtr& font) const {
    if (!font || (!lastPick_.family && !lastPick_.pointSize)) return font;
    std::string name = font->fontName();
    if (lastPick_.family) {
        // The family's face in the font's style.
        const auto [family, style] = detail::splitFaceName(name);
        name = *lastPick_.family + (style.empty() ? std::string() : "-" + style);
    }
    const double size = lastPick_.pointSize.value_or(font->pointSize());
    // Only the face's own name belongs to it.
    auto displayName = lastPick_.family ? std::nullopt : font->displayName();
    auto converted = std::make_shared<Font>(name, size, std::move(displayName), font->traits());
    return converted->isEqual(*font) ? font : converted;
}

void FontManager::userPicked(Pick pick) {
    lastPick_ = std::move(pick);
    auto self = shared_from_this();
    if (auto receiver = target()) {
        if (receiver->respondsTo("changeFont:")) receiver->perform("changeFont:", {self});
        return;
    }
    if (auto window = Application::shared()->keyWindow()) window->firstResponder()->tryToPerform("changeFont:", self);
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
