#pragma once

#include <string_view>

namespace passkeysdetail {

// Whether the bytes are well-formed UTF-8 (no stray, overlong or surrogate
// sequences).
bool isWellFormedUTF8(std::string_view text);

}  // namespace passkeysdetail
