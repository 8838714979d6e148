#include <OrvexSDKKit/platform/text/Text.h>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace platform {

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::vector<std::string> graphemeClusters(std::string_view text) {
    std::vector<std::string> clusters;
    if (text.empty()) return clusters;
    icu::UnicodeString unicode = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator) {
        // Without break data, fall back to one cluster per scalar.
        for (char32_t scalar : unicodeScalars(text)) clusters.push_back(utf8(std::u32string_view(&scalar, 1)));
        return clusters;
    }
    iterator->setText(unicode);
    std::int32_t start = iterator->first();
    for (std::int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
        clusters.push_back(toUTF8(unicode.tempSubStringBetween(start, end)));
    }
    return clusters;
}

std::size_t characterCount(std::string_view text) { return graphemeClusters(text).size(); }

std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(toUnicode(text).length()); }

std::u32string unicodeScalars(std::string_view text) {
    std::u32string scalars;
    std::int32_t index = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    while (index < length) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, index, length, scalar);
        scalars.push_back(scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar));
    }
    return scalars;
}

std::string utf8(std::u32string_view scalars) {
    std::string out;
    for (char32_t scalar : scalars) {
        std::uint8_t buffer[4];
        std::int32_t length = 0;
        UBool error = false;
        U8_APPEND(buffer, length, 4, static_cast<UChar32>(scalar), error);
        if (error) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
        }
    }
    return out;
}

std::u16string utf16(std::string_view text) {
    icu::UnicodeString unicode = toUnicode(text);
    return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

std::string utf8(std::u16string_view units) {
    return toUTF8(icu::UnicodeString(units.data(), static_cast<std::int32_t>(units.size())));
}

bool isPlatformWhitespace(char32_t scalar) {
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

std::string canonicalDecomposition(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    icu::UnicodeString normalized = nfd->normalize(toUnicode(text), status);
    if (U_FAILURE(status)) return std::string(text);
    return toUTF8(normalized);
}

std::string foldCase(std::string_view text) {
    icu::UnicodeString unicode = toUnicode(text);
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    return toUTF8(unicode);
}

}  // namespace platform
