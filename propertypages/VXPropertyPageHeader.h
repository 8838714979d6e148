/*
 * Declares a header whose look is settled at construction: there are getters but no setters, so
 * another icon, text or font takes a new object.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/extensions/VXImageSize.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

// The row at the top of a page: an icon beside a text that wraps.
class ORVEXSDKKIT_EXPORT VXPropertyPageHeader : public platform::ViewController {
public:
    VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText);
    VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText, platform::FontPtr font);

    // The smaller, quieter header of a panel of additional options.
    static std::shared_ptr<VXPropertyPageHeader> additionalOptionsHeader(platform::ImagePtr icon,
                                                                         std::string headerText);

    const std::string& headerText() const { return headerText_; }
    const platform::ImagePtr& icon() const { return icon_; }
    VXImageSize size() const { return size_; }
    std::int64_t spacing() const { return spacing_; }
    const platform::FontPtr& font() const { return font_; }
    const platform::ColorPtr& color() const { return color_; }

    void loadView() override;
    std::string className() const override { return "VXPropertyPageHeader"; }

private:
    // Private, so size and spacing come only from the presets chosen inside this class.
    VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText, VXImageSize size, std::int64_t spacing,
                         platform::FontPtr font, platform::ColorPtr color);

    std::string headerText_;
    platform::ImagePtr icon_;
    // Gives the side of the square icon: size48 for a page header, size32 for the header of
    // additional options.
    VXImageSize size_;
    // The gap between icon and text, 24 for a page header and 8 for additional options.
    std::int64_t spacing_;
    // May be null, in which case no font is set on the label.
    platform::FontPtr font_;
    platform::ColorPtr color_;
};
