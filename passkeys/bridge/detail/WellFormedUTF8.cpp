/*
 * Steps through a text with ICU, one code point at a time, until the first ill-formed sequence;
 * empty text passes.
 */
#include <OrvexSDKKit/passkeys/bridge/detail/WellFormedUTF8.h>

#include <unicode/utf8.h>

#include <cstdint>

namespace passkeysdetail {

bool isWellFormedUTF8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 character;
        // Moves offset on by itself; ill-formed bytes give a negative character.
        U8_NEXT(bytes, offset, length, character);
        if (character < 0) return false;
    }
    return true;
}

}  // namespace passkeysdetail
