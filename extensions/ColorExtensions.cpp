/*
 * Turns hexadecimal text into sRGB colours and back, and maps control states to booleans. Reading
 * drops one leading "#", scans the rest into a single number and lets the character count decide
 * how the bits split into components; writing converts to sRGB, checks the range and prints a byte
 * per component. Both directions raise on failure, and the forms with an error out-parameter wrap
 * the raising ones, so the format rules live in one place.
 */
#include <OrvexSDKKit/extensions/ColorExtensions.h>

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <OrvexSDKKit/platform/text/Text.h>

using VXNSColor::Errors;

std::string_view platform::ErrorEnumInfo<Errors>::description(Errors error) {
    switch (error) {
        case Errors::scanHexString: return "Scan  error";
        case Errors::invalidRGBHexString:
            return "Invalid RGB string from , number of characters after '#' should be either 3, 4, 6 or 8";
        case Errors::convertToSRGB: return "Unable to convert color to the sRGB colorspace";
        case Errors::unableToOutputToWideDisplayColor: return "Unable to output hex string for wide display color";
    }
    return "";
}

// The first two cases put the text into the message; the others take the fixed description and
// ignore it. The enumerator's number becomes the error code, so renumbering the cases changes what
// callers see.
platform::ErrorPtr VXNSColor::error(Errors error, std::string_view text) {
    std::string message;
    switch (error) {
        case Errors::scanHexString: message = "Scan " + std::string(text) + " error"; break;
        case Errors::invalidRGBHexString:
            message = "Invalid RGB string from " + std::string(text) +
                      ", number of characters after '#' should be either 3, 4, 6 or 8";
            break;
        default: message = platform::ErrorEnumInfo<Errors>::description(error); break;
    }
    return platform::Error::make(std::string(platform::ErrorEnumInfo<Errors>::domain), static_cast<std::int64_t>(error),
                                 message);
}

namespace {

int hexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// One unsigned 64-bit hexadecimal number as the platform's scanner reads
// it; an overflowing number reads as the largest value, as there.
template <class Scalars>
std::optional<std::uint64_t> scanHex(const Scalars& scalars) {
    std::size_t i = 0;
    while (i < scalars.size() && u_isUWhiteSpace(static_cast<UChar32>(scalars[i]))) ++i;
    // The prefix is skipped only when a hexadecimal digit follows it. In "0xG" the "0" is read as
    // the number instead, and scanning stops at the "x" with the value 0.
    if (i + 2 < scalars.size() && scalars[i] == '0' && (scalars[i + 1] == 'x' || scalars[i + 1] == 'X') &&
        hexDigit(scalars[i + 2]) >= 0)
        i += 2;
    std::uint64_t value = 0;
    bool any = false;
    bool overflow = false;
    for (; i < scalars.size(); ++i) {
        int digit = hexDigit(scalars[i]);
        if (digit < 0) break;
        any = true;
        // Sixteen digits fill the 64 bits, so a value whose top four bits are in use would lose
        // them in the shift below.
        if (value >> 60) overflow = true;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    if (!any) return std::nullopt;
    return overflow ? UINT64_MAX : value;
}

// ASCII text is its own scalars.
std::optional<std::uint64_t> scanHex(std::string_view text) {
    // The explicit template argument matters: a plain call with a string_view would prefer this
    // non-template overload and recurse without end.
    if (platform::isASCII(text)) return scanHex<std::string_view>(text);
    return scanHex(platform::unicodeScalars(text));
}

long componentByte(double component) { return std::lround(component * 255.0); }

// A NaN fails both comparisons and so counts as not displayable.
bool displayable(double component) { return component >= 0.0 && component <= 1.0; }

}  // namespace

platform::ColorPtr vx_colorWithHexString(std::string_view text) {
    std::string_view rest = text.starts_with('#') ? text.substr(1) : text;
    auto scanned = scanHex(rest);
    // The limit of 2^32 is checked before the length, so "123456789" raises the scan error, while
    // "12345" scans and then raises the length error. It also keeps the top byte of the
    // eight-digit form within 255 without a mask.
    if (!scanned || *scanned >= (std::uint64_t{1} << 32))
        platform::raise(VXNSColor::error(Errors::scanHexString, rest));
    const std::uint64_t v = *scanned;
    double red, green, blue, alpha = 1.0;
    switch (platform::characterCount(rest)) {
        // A single digit is divided by 15, so F gives 1.0 just as FF does over 255. "F80" is
        // 0xF80: red 15/15 = 1.0, green 8/15, about 0.533, and blue 0.
        case 3: red = ((v >> 8) & 0xF) / 15.0, green = ((v >> 4) & 0xF) / 15.0, blue = (v & 0xF) / 15.0; break;
        case 4:
            red = ((v >> 12) & 0xF) / 15.0, green = ((v >> 8) & 0xF) / 15.0, blue = ((v >> 4) & 0xF) / 15.0;
            alpha = (v & 0xF) / 15.0;
            break;
        case 6: red = ((v >> 16) & 0xFF) / 255.0, green = ((v >> 8) & 0xFF) / 255.0, blue = (v & 0xFF) / 255.0; break;
        case 8:
            red = (v >> 24) / 255.0, green = ((v >> 16) & 0xFF) / 255.0, blue = ((v >> 8) & 0xFF) / 255.0;
            alpha = (v & 0xFF) / 255.0;
            break;
        default: platform::raise(VXNSColor::error(Errors::invalidRGBHexString, rest));
    }
    return platform::Color::sRGB(red, green, blue, alpha);
}

std::string vx_hexString(const platform::Color& color, bool includingAlpha) {
    auto converted = color.sRGBComponents();
    if (!converted) platform::raise(Errors::convertToSRGB);
    // Past this check each colour byte lies between 0 and 255, which keeps it at two digits in the
    // output; 0.5 gives 127.5, which rounds to 128 and is written as 80.
    if (!displayable(converted->red) || !displayable(converted->green) || !displayable(converted->blue))
        platform::raise(Errors::unableToOutputToWideDisplayColor);
    char buffer[16];
    if (includingAlpha) {
        // Alpha is not range-checked; keep it to one byte so that the text
        // always has the documented shape.
        long alpha = std::isfinite(converted->alpha) ? std::clamp(componentByte(converted->alpha), 0L, 255L) : 0L;
        std::snprintf(buffer, sizeof buffer, "#%02lX%02lX%02lX%02lX", componentByte(converted->red),
                      componentByte(converted->green), componentByte(converted->blue), alpha);
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02lX%02lX%02lX", componentByte(converted->red),
                      componentByte(converted->green), componentByte(converted->blue));
    }
    return buffer;
}

namespace {

template <class Work>
auto reportingErrors(platform::ErrorPtr* error, Work work) -> std::optional<decltype(work())> {
    // Only the platform's error exception is turned into the out-parameter; other exceptions pass
    // through to the caller.
    try {
        return work();
    } catch (const platform::ErrorException& exception) {
        platform::setError(error, exception.error());
        return std::nullopt;
    }
}

}  // namespace

platform::ColorPtr vx_initWithHexString(std::string_view text, platform::ErrorPtr* error) {
    return vx_colorWithHexString(text, error);
}

platform::ColorPtr vx_colorWithHexString(std::string_view text, platform::ErrorPtr* error) {
    return reportingErrors(error, [&] { return vx_colorWithHexString(text); }).value_or(nullptr);
}

std::optional<std::string> vx_hexStringIncludingAlpha(const platform::ColorPtr& color, bool includingAlpha,
                                                      platform::ErrorPtr* error) {
    if (!color) {
        platform::setError(error, platform::errorFrom(Errors::convertToSRGB));
        return std::nullopt;
    }
    return reportingErrors(error, [&] { return vx_hexString(*color, includingAlpha); });
}

// A mixed state does not survive a round trip: it reads as true, and true is written back as on.
bool vx_boolValue(platform::ControlStateValue state) {
    return state == platform::controlStateOn || state == platform::controlStateMixed;
}

platform::ControlStateValue vx_controlStateValue(bool value) {
    return value ? platform::controlStateOn : platform::controlStateOff;
}
