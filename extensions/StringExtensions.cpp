#include "extensions/StringExtensions.h"

#include "platform/Text.h"

bool vx_isNilOrEmptyOrWhitespace(std::string_view text) {
    for (char32_t scalar : platform::unicodeScalars(text))
        if (!platform::isPlatformWhitespace(scalar)) return false;
    return true;
}

bool vx_isNilOrEmptyOrWhitespace(const std::optional<std::string>& text) {
    return !text || vx_isNilOrEmptyOrWhitespace(std::string_view(*text));
}
