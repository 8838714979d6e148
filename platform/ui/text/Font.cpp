#include <OrvexSDKKit/platform/ui/text/Font.h>

#include <functional>

namespace platform {

Font::Font(std::string fontName, double pointSize, std::optional<std::string> displayName, FontTraits traits)
    : fontName_(std::move(fontName)), pointSize_(pointSize), displayName_(std::move(displayName)), traits_(traits) {}

FontPtr Font::systemFont(double size) {
    return std::make_shared<Font>("SystemFont-Regular", size > 0 ? size : systemFontSize(), "System Font Regular");
}

FontPtr Font::menuFont(double size) { return systemFont(size > 0 ? size : 14); }

bool Font::isEqual(const Object& other) const {
    auto* font = dynamic_cast<const Font*>(&other);
    return font && font->fontName_ == fontName_ && font->pointSize_ == pointSize_ && font->traits_ == traits_;
}

std::size_t Font::hash() const {
    return std::hash<std::string>{}(fontName_) ^ std::hash<double>{}(pointSize_) ^
           (std::size_t{traits_.bold} << 1 | std::size_t{traits_.italic} << 2);
}

}  // namespace platform
