#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// Text helpers over UTF-8, on ICU. "Characters" are user-perceived
// characters (extended grapheme clusters) unless a name says otherwise.

ORVEXSDKKIT_EXPORT std::vector<std::string> graphemeClusters(std::string_view text);
ORVEXSDKKIT_EXPORT std::size_t characterCount(std::string_view text);
// Calls visit(context, character) with each character of the text in
// order, as graphemeClusters gives them but without copying them out: the
// views point into the text, or (where the text is not well-formed UTF-8)
// into a corrected copy that lives for the call.
using CharacterVisitor = void (*)(void* context, std::string_view character);
ORVEXSDKKIT_EXPORT void forEachCharacter(std::string_view text, CharacterVisitor visit, void* context);
// The same with any callable: visit(character).
template <class Visit>
void forEachCharacter(std::string_view text, Visit&& visit) {
    forEachCharacter(
        text,
        [](void* context, std::string_view character) {
            (*static_cast<std::remove_reference_t<Visit>*>(context))(character);
        },
        &visit);
}
// Whether every byte is ASCII; such text is one character per byte, except
// that "\r\n" is one.
ORVEXSDKKIT_EXPORT bool isASCII(std::string_view text);
ORVEXSDKKIT_EXPORT std::size_t utf16Length(std::string_view text);
// The Unicode scalars of the text; ill-formed bytes become U+FFFD.
ORVEXSDKKIT_EXPORT std::u32string unicodeScalars(std::string_view text);
ORVEXSDKKIT_EXPORT std::string utf8(std::u32string_view scalars);
// UTF-16 code units, the unit of text ranges; ill-formed bytes become U+FFFD.
ORVEXSDKKIT_EXPORT std::u16string utf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
ORVEXSDKKIT_EXPORT std::string utf8(std::u16string_view units);
// Space separators (general category Zs) and the character tabulation.
ORVEXSDKKIT_EXPORT bool isPlatformWhitespace(char32_t scalar);
// Canonical (NFD) form, for comparisons by canonical equivalence.
ORVEXSDKKIT_EXPORT std::string canonicalDecomposition(std::string_view text);
// Full case folding, locale-independent.
ORVEXSDKKIT_EXPORT std::string foldCase(std::string_view text);

}  // namespace platform
