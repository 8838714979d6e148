#pragma once

#include <string>

namespace platform::detail {

// The model's font names are its own; the font library picks the installed
// face closest to the family, and the user-interface font is the default
// sans-serif face.
inline std::string pangoFamily(const std::string& fontName) {
    if (fontName.empty() || fontName.rfind("SystemFont", 0) == 0 || fontName[0] == '.') return "Sans";
    return fontName;
}

}  // namespace platform::detail
