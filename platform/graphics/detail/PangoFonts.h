#pragma once

#include <string>
#include <utility>

namespace platform::detail {

// A face name as the family and the style after it ("SystemFont-Bold" is
// "SystemFont" and "Bold"); the style is empty for a bare family name.
inline std::pair<std::string, std::string> splitFaceName(const std::string& fontName) {
    for (const char* style : {"Regular", "BoldItalic", "Bold", "Italic"}) {
        const std::string tail = std::string("-") + style;
        if (fontName.size() > tail.size() && fontName.compare(fontName.size() - tail.size(), tail.size(), tail) == 0)
            return {fontName.substr(0, fontName.size() - tail.size()), style};
    }
    return {fontName, ""};
}

// The model's font names are its own; the font library picks the installed
// face closest to the family, and the user-interface font is the default
// sans-serif face. A face named with a style after its family is asked for
// in that style.
inline std::string pangoFamily(const std::string& fontName) {
    auto [family, style] = splitFaceName(fontName);
    if (family.empty() || family.rfind("SystemFont", 0) == 0 || family[0] == '.') family = "Sans";
    if (style == "BoldItalic") return family + " Bold Italic";
    if (style == "Bold" || style == "Italic") return family + " " + style;
    return family;
}

}  // namespace platform::detail
