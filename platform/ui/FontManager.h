#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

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

    FontPtr selectedFont() const { return selectedFont_; }
    void setSelectedFont(FontPtr font) { selectedFont_ = std::move(font); }

    std::string className() const override { return "FontManager"; }

private:
    FontPtr selectedFont_ = Font::systemFont(0);
    std::weak_ptr<Object> delegate_;
};

using FontManagerPtr = std::shared_ptr<FontManager>;

}  // namespace platform
