#include <OrvexSDKKit/platform/text/Text.h>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstring>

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

namespace {

// Making a break iterator costs microseconds and one may not be shared
// between threads, so each thread keeps its own. Null without break data.
icu::BreakIterator* characterBreakIterator() {
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return iterator.get();
}

// Calls visit(scalar) for the scalars of UTF-8 text while it answers true;
// a negative scalar stands for ill-formed bytes. Whether it saw them all.
template <class Visit>
bool visitScalars(std::string_view text, Visit visit) {
    std::int32_t index = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    while (index < length) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, index, length, scalar);
        if (!visit(scalar)) return false;
    }
    return true;
}

// Well-formed as ICU reads UTF-8: what it would not replace by U+FFFD.
bool isWellFormedUTF8(std::string_view text) {
    return visitScalars(text, [](UChar32 scalar) { return scalar >= 0; });
}

// Where each character of well-formed UTF-8 ends, in bytes. The iterator
// reads the UTF-8 in place, so its boundaries are byte offsets.
std::vector<std::size_t> characterEnds(std::string_view text, icu::BreakIterator& iterator) {
    std::vector<std::size_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUTextPointer utf8(utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    iterator.setText(utf8.getAlias(), status);
    if (U_FAILURE(status)) return ends;
    iterator.first();
    for (std::int32_t end = iterator.next(); end != icu::BreakIterator::DONE; end = iterator.next())
        ends.push_back(static_cast<std::size_t>(end));
    return ends;
}

// The characters of text with ill-formed bytes, over the corrected UTF-16
// form, so that they hold U+FFFD where the bytes were.
std::vector<std::string> correctedCharacters(std::string_view text, icu::BreakIterator& iterator) {
    std::vector<std::string> clusters;
    icu::UnicodeString unicode = toUnicode(text);
    iterator.setText(unicode);
    std::int32_t start = iterator.first();
    for (std::int32_t end = iterator.next(); end != icu::BreakIterator::DONE; start = end, end = iterator.next()) {
        clusters.push_back(toUTF8(unicode.tempSubStringBetween(start, end)));
    }
    return clusters;
}

}  // namespace

bool isASCII(std::string_view text) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080u) == 0;
}

void forEachCharacter(std::string_view text, CharacterVisitor visit, void* context) {
    if (text.empty()) return;
    icu::BreakIterator* iterator = characterBreakIterator();
    if (!iterator) {
        // Without break data, one character per scalar.
        for (char32_t scalar : unicodeScalars(text)) visit(context, utf8(std::u32string_view(&scalar, 1)));
        return;
    }
    if (isASCII(text)) {
        // The break rules join nothing in ASCII but a carriage return with
        // the line feed after it.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            visit(context, text.substr(i, length));
            i += length;
        }
        return;
    }
    // The boundaries are all found before the first visit, so that a visitor
    // may itself walk characters on this thread's iterator.
    if (!isWellFormedUTF8(text)) {
        for (const auto& character : correctedCharacters(text, *iterator)) visit(context, character);
        return;
    }
    std::size_t start = 0;
    for (std::size_t end : characterEnds(text, *iterator)) {
        visit(context, text.substr(start, end - start));
        start = end;
    }
}

std::vector<std::string> graphemeClusters(std::string_view text) {
    std::vector<std::string> clusters;
    forEachCharacter(text, [&clusters](std::string_view character) { clusters.emplace_back(character); });
    return clusters;
}

std::size_t characterCount(std::string_view text) {
    if (characterBreakIterator() && isASCII(text)) {
        std::size_t count = text.size();
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '\r' && text[i + 1] == '\n') --count;
        return count;
    }
    std::size_t count = 0;
    forEachCharacter(text, [&count](std::string_view) { ++count; });
    return count;
}

std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(toUnicode(text).length()); }

std::u32string unicodeScalars(std::string_view text) {
    std::u32string scalars;
    visitScalars(text, [&scalars](UChar32 scalar) {
        scalars.push_back(scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar));
        return true;
    });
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
