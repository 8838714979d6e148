#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>

// A colour as three 8-bit channels, convertible from fractions (as other
// programs' settings store colours) and to and from "#RRGGBB" text.
class ORVEXSDKKIT_EXPORT VXRGBColorComponents : public platform::Object {
public:
    VXRGBColorComponents(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Fractions on the scale 0 to 1: each is multiplied by 256, clamped to
    // 0...255 and truncated (0.5 gives 128, 1.0 gives 255). NaN gives 0.
    VXRGBColorComponents(double redPercentage, double greenPercentage, double bluePercentage);

    // Six hexadecimal digits, either case, after trimming carriage returns,
    // line feeds, spaces, tabs and "#" from both ends; nothing otherwise.
    static std::shared_ptr<VXRGBColorComponents> componentsWithHTMLColor(std::string_view htmlColor);

    std::uint8_t red() const { return red_; }
    std::uint8_t green() const { return green_; }
    std::uint8_t blue() const { return blue_; }

    // "#" and two upper-case hexadecimal digits per channel.
    std::string htmlColor() const;

    // The channel of one fraction, as the fraction initialiser computes it.
    static std::uint8_t channel(double percentage);

    std::string className() const override { return "VXRGBColorComponents"; }

private:
    std::uint8_t red_;
    std::uint8_t green_;
    std::uint8_t blue_;
};
