#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/Font.h>

namespace platform {

// The application's font manager: the font the font panel shows. Its
// delegate is reached only through the messages "delegate" and
// "setDelegate:", which the platform no longer publishes; it is held weakly.
class ORVEXSDKKIT_EXPORT FontManager : public Object {
public:
    static std::shared_ptr<FontManager> shared();

    void setUp() override;

    // The platform's trait mask bits.
    static constexpr std::uint32_t italicFontMask = 1;
    static constexpr std::uint32_t boldFontMask = 2;

    // The same face and size with the traits of the mask switched on (or
    // off); the other traits are kept. None gives none.
    FontPtr convertFontToHaveTrait(const FontPtr& font, std::uint32_t traitMask) const;
    FontPtr convertFontToNotHaveTrait(const FontPtr& font, std::uint32_t traitMask) const;

    FontPtr selectedFont() const { return selectedFont_; }
    void setSelectedFont(FontPtr font) { selectedFont_ = std::move(font); }

    std::string className() const override { return "FontManager"; }

private:
    FontPtr selectedFont_ = Font::systemFont(0);
    std::weak_ptr<Object> delegate_;
};

using FontManagerPtr = std::shared_ptr<FontManager>;

}  // namespace platform
