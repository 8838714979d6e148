#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ControlState.h"
#include "platform/ErrorEnum.h"
#include "platform/graphics/Color.h"

namespace NSColor {

// The errors of the hexadecimal colour text. The first two carry the text
// after the leading "#" in their message.
enum class Errors : std::int32_t {
    scanHexString = 0,
    invalidRGBHexString = 1,
    convertToSRGB = 2,
    unableToOutputToWideDisplayColor = 3,
};

// The error of a case, its message naming `text` where the case has one.
platform::ErrorPtr error(Errors error, std::string_view text = {});

}  // namespace NSColor

template <>
struct platform::ErrorEnumInfo<NSColor::Errors> {
    static constexpr std::string_view domain = "NSColor.Errors";
    // The message with an empty text for the cases that name one.
    static std::string_view description(NSColor::Errors error);
};

// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the "#" is optional) into
// an sRGB colour. The text after the "#" is scanned as one hexadecimal
// number the way the platform's scanner does (leading blanks and an "0x"
// are skipped, scanning stops at the first other character); its length in
// characters, all of them, picks the form. Raises NSColor::Errors.
platform::ColorPtr vx_colorWithHexString(std::string_view text);
// The text of a colour in sRGB: "#RRGGBB", or "#RRGGBBAA" with alpha, in
// upper case. Raises NSColor::Errors when the colour has no sRGB form or a
// colour component lies outside [0, 1].
std::string vx_hexString(const platform::Color& color, bool includingAlpha);

// Host forms: nothing, and the error in the out-parameter, instead of raising.
platform::ColorPtr vx_initWithHexString(std::string_view text, platform::ErrorPtr* error);
platform::ColorPtr vx_colorWithHexString(std::string_view text, platform::ErrorPtr* error);
std::optional<std::string> vx_hexStringIncludingAlpha(const platform::ColorPtr& color, bool includingAlpha,
                                                      platform::ErrorPtr* error);

// On and mixed read as true; off and every other value as false.
bool vx_boolValue(platform::ControlStateValue state);
// On for true, off for false.
platform::ControlStateValue vx_controlStateValue(bool value);
