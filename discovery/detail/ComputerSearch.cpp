#include <OrvexSDKKit/discovery/detail/ComputerSearch.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <optional>

#include <OrvexSDKKit/platform/text/Text.h>

namespace discoverydetail {

namespace {

bool isLineBreak(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char lowerASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Between two characters of ASCII text: anywhere but inside a carriage
// return and line feed.
bool isASCIIBoundary(std::string_view text, std::size_t at) {
    return at == 0 || at >= text.size() || text[at - 1] != '\r' || text[at] != '\n';
}

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

// Letters compared in the current locale's lower case (a Turkish user's
// "I" is the capital of dotless "ı"), then folded (final sigma, sharp s), in
// canonical form; a match begins and ends between user-perceived
// characters, so that a base letter never matches the same letter with an
// accent. Names are made comparable in one buffer of UTF-16, and only a
// name that holds the pattern at all is broken into characters.
struct ComputerSearch::Comparable {
    icu::Locale locale = icu::Locale::getDefault();
    const icu::Normalizer2* nfd = nullptr;
    icu::UnicodeString pattern;
    // The comparable pattern when it is ASCII and the locale writes ASCII
    // letters in small letters as English does (not so a Turkish "I"): an
    // ASCII name is then compared letter by letter as it is.
    std::optional<std::string> asciiPattern;
    // Made for the first name that holds the pattern.
    mutable std::unique_ptr<icu::BreakIterator> characters;
    mutable bool charactersTried = false;

    Comparable() {
        UErrorCode status = U_ZERO_ERROR;
        nfd = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) nfd = nullptr;
    }

    icu::BreakIterator* characterBreaks() const {
        if (!charactersTried) {
            charactersTried = true;
            UErrorCode status = U_ZERO_ERROR;
            characters.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) characters.reset();
        }
        return characters.get();
    }

    icu::UnicodeString of(std::string_view text) const {
        icu::UnicodeString result = toUnicode(text);
        if (nfd) {
            UErrorCode status = U_ZERO_ERROR;
            if (nfd->quickCheck(result, status) != UNORM_YES || U_FAILURE(status)) {
                status = U_ZERO_ERROR;
                icu::UnicodeString normalized = nfd->normalize(result, status);
                if (U_SUCCESS(status)) result = std::move(normalized);
            }
        }
        result.toLower(locale);
        result.foldCase(U_FOLD_CASE_DEFAULT);
        return result;
    }

    void setPattern(std::string_view text) {
        pattern = of(text);
        const std::string language = locale.getLanguage();
        std::string ascii;
        pattern.toUTF8String(ascii);
        if (language != "tr" && language != "az" && isASCII(ascii)) asciiPattern = std::move(ascii);
    }

    bool isFoundIn(std::string_view name) const {
        if (!asciiPattern || !isASCII(name)) return isFoundIn(of(name));
        const auto& ascii = *asciiPattern;
        for (auto at = name.begin();; ++at) {
            at = std::search(at, name.end(), ascii.begin(), ascii.end(),
                             [](char a, char b) { return lowerASCII(a) == b; });
            if (at == name.end()) return false;
            const auto first = static_cast<std::size_t>(at - name.begin());
            if (isASCIIBoundary(name, first) && isASCIIBoundary(name, first + ascii.size())) return true;
        }
    }

    bool isFoundIn(const icu::UnicodeString& text) const {
        const std::int32_t length = pattern.length();
        bool broken = false;
        for (std::int32_t at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, at + 1)) {
            auto* breaks = characterBreaks();
            // Without break data, every scalar is a character.
            if (!breaks) return !U16_IS_TRAIL(text[at]) && !U16_IS_TRAIL(text[at + length]);
            if (!broken) {
                breaks->setText(text);
                broken = true;
            }
            if (breaks->isBoundary(at) && breaks->isBoundary(at + length)) return true;
        }
        return false;
    }
};

std::string trimmedOfWhitespaceAndNewlines(std::string_view text) {
    std::u32string scalars = platform::unicodeScalars(text);
    auto blank = [](char32_t scalar) { return platform::isPlatformWhitespace(scalar) || isLineBreak(scalar); };
    auto first = std::find_if_not(scalars.begin(), scalars.end(), blank);
    auto last = std::find_if_not(scalars.rbegin(), scalars.rend(), blank).base();
    return first < last ? platform::utf8(std::u32string_view(&*first, static_cast<std::size_t>(last - first)))
                        : std::string();
}

ComputerSearch::ComputerSearch(std::string_view text) : pattern_(trimmedOfWhitespaceAndNewlines(text)) {
    if (pattern_.empty()) return;
    comparable_ = std::make_unique<Comparable>();
    comparable_->setPattern(pattern_);
}

ComputerSearch::~ComputerSearch() = default;

bool ComputerSearch::matches(std::string_view name) const {
    if (pattern_.empty()) return true;
    return comparable_->isFoundIn(name);
}

}  // namespace discoverydetail
