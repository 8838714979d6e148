#pragma once

#include <optional>
#include <string>
#include <string_view>

// True when the text is empty or holds only space separators and tabs; a
// line break is not blank.
bool vx_isNilOrEmptyOrWhitespace(std::string_view text);
// Also true when there is no text at all.
bool vx_isNilOrEmptyOrWhitespace(const std::optional<std::string>& text);
inline bool vx_isNilOrEmptyOrWhitespace(const std::string& text) {
    return vx_isNilOrEmptyOrWhitespace(std::string_view(text));
}
inline bool vx_isNilOrEmptyOrWhitespace(const char* text) {
    return vx_isNilOrEmptyOrWhitespace(std::string_view(text));
}
