#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/ui/controls/ControlState.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

namespace VXNSColor {

// The errors of the hexadecimal colour text. The first two carry the text
// after the leading "#" in their message.
enum class Errors : std::int32_t {
    scanHexString = 0,
    invalidRGBHexString = 1,
    convertToSRGB = 2,
    unableToOutputToWideDisplayColor = 3,
};

// The error of a case, its message naming `text` where the case has one.
ORVEXSDKKIT_EXPORT platform::ErrorPtr error(Errors error, std::string_view text = {});

}  // namespace VXNSColor

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXNSColor::Errors> {
    static constexpr std::string_view domain = "OrvexSDKKit.NSColor.Errors";
    // The message with an empty text for the cases that name one.
    static std::string_view description(VXNSColor::Errors error);
};

// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the "#" is optional) into
// an sRGB colour. The text after the "#" is scanned as one hexadecimal
// number the way the platform's scanner does (leading blanks and an "0x"
// are skipped, scanning stops at the first other character); its length in
// characters, all of them, picks the form. Raises VXNSColor::Errors.
ORVEXSDKKIT_EXPORT platform::ColorPtr vx_colorWithHexString(std::string_view text);
// The text of a colour in sRGB: "#RRGGBB", or "#RRGGBBAA" with alpha, in
// upper case. Raises VXNSColor::Errors when the colour has no sRGB form or a
// colour component lies outside [0, 1].
ORVEXSDKKIT_EXPORT std::string vx_hexString(const platform::Color& color, bool includingAlpha);

// Host forms: nothing, and the error in the out-parameter, instead of raising.
ORVEXSDKKIT_EXPORT platform::ColorPtr vx_initWithHexString(std::string_view text, platform::ErrorPtr* error);
ORVEXSDKKIT_EXPORT platform::ColorPtr vx_colorWithHexString(std::string_view text, platform::ErrorPtr* error);
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_hexStringIncludingAlpha(const platform::ColorPtr& color,
                                                                         bool includingAlpha,
                                                                         platform::ErrorPtr* error);

// On and mixed read as true; off and every other value as false.
ORVEXSDKKIT_EXPORT bool vx_boolValue(platform::ControlStateValue state);
// On for true, off for false.
ORVEXSDKKIT_EXPORT platform::ControlStateValue vx_controlStateValue(bool value);
