#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class Font;
using FontPtr = std::shared_ptr<Font>;

// The styles of a typeface that text formats switch on and off.
struct ORVEXSDKKIT_EXPORT FontTraits {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontTraits&, const FontTraits&) = default;
};

// A typeface at a size in points. What text in it measures comes from the
// current text measurer (see TextLayout.h), so sizes are deterministic in
// tests.
class ORVEXSDKKIT_EXPORT Font : public Object {
public:
    Font(std::string fontName, double pointSize, std::optional<std::string> displayName = std::nullopt,
         FontTraits traits = {});

    // The user-interface font; a size of 0 or less means the regular size.
    static FontPtr systemFont(double size);
    // The font of menu items: the system font, at 14 points for 0 or less.
    static FontPtr menuFont(double size);
    static double systemFontSize() { return 13; }
    static double smallSystemFontSize() { return 11; }

    const std::string& fontName() const { return fontName_; }
    // The name shown to people; fonts made from a bare name have none.
    const std::optional<std::string>& displayName() const { return displayName_; }
    double pointSize() const { return pointSize_; }
    const FontTraits& traits() const { return traits_; }

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;
    std::string className() const override { return "Font"; }

private:
    std::string fontName_;
    double pointSize_;
    std::optional<std::string> displayName_;
    FontTraits traits_;
};

}  // namespace platform
