#include <OrvexSDKKit/platform/text/LocalizedCaseInsensitiveSearch.h>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform {

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// The POSIX locale, current in a process started under LANG=C, C.UTF-8 or
// POSIX, collates in byte order: capitals and small letters differ at the
// first level, which no strength can ignore. Its language's ordinary rules
// compare the same letters without case.
icu::Locale searchLocale(const icu::Locale& locale) {
    if (std::strcmp(locale.getVariant(), "POSIX") != 0) return locale;
    const char* keywords = std::strchr(locale.getName(), '@');
    return icu::Locale(locale.getLanguage(), locale.getCountry(), "", keywords ? keywords + 1 : nullptr);
}

bool isPrintableASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

char lowerASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the collator compares printable ASCII as the root order does at
// secondary strength: every character its own letter, digit or sign, and
// capitals the same as small letters. Locales that tailor ASCII (a Turkish
// "I", a Danish "aa", a Czech "ch"), ignore punctuation or read digits as
// numbers do not.
bool comparesASCIIAsRoot(const icu::RuleBasedCollator& collator) {
    UErrorCode status = U_ZERO_ERROR;
    if (collator.getAttribute(UCOL_ALTERNATE_HANDLING, status) != UCOL_NON_IGNORABLE ||
        collator.getAttribute(UCOL_CASE_LEVEL, status) != UCOL_OFF ||
        collator.getAttribute(UCOL_NUMERIC_COLLATION, status) != UCOL_OFF || U_FAILURE(status))
        return false;
    std::unique_ptr<icu::UnicodeSet> tailored(collator.getTailoredSet(status));
    if (U_FAILURE(status) || !tailored) return false;
    if (tailored->containsSome(0, 0x7f)) return false;
    icu::UnicodeSetIterator entries(*tailored);
    while (entries.nextRange()) {
        if (!entries.isString()) continue;
        const icu::UnicodeString& text = entries.getString();
        for (std::int32_t i = 0; i < text.length(); ++i)
            if (text[i] < 0x80) return false;
    }
    return true;
}

}  // namespace

struct LocalizedCaseInsensitiveSearch::Impl {
    icu::UnicodeString pattern;
    // A printable ASCII pattern in small letters, when the locale compares
    // ASCII as the root order does: then an ASCII text is searched without
    // the collator, with the same answer.
    std::optional<std::string> asciiPattern;
    std::unique_ptr<icu::RuleBasedCollator> collator;
    // Made on the first text, then only given new texts.
    std::unique_ptr<icu::StringSearch> search;
};

LocalizedCaseInsensitiveSearch::LocalizedCaseInsensitiveSearch(std::string_view pattern)
    : impl_(std::make_unique<Impl>()) {
    impl_->pattern = toUnicode(pattern);
    if (impl_->pattern.isEmpty()) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(searchLocale(icu::Locale::getDefault()), status));
    if (U_FAILURE(status)) return;
    impl_->collator.reset(dynamic_cast<icu::RuleBasedCollator*>(collator.get()));
    if (!impl_->collator) return;
    collator.release();
    // Secondary strength tells base letters and their marks apart but not
    // their case; normalisation makes equivalent spellings compare equal.
    impl_->collator->setStrength(icu::Collator::SECONDARY);
    impl_->collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    if (isPrintableASCII(pattern) && comparesASCIIAsRoot(*impl_->collator)) {
        std::string lower(pattern);
        std::transform(lower.begin(), lower.end(), lower.begin(), lowerASCII);
        impl_->asciiPattern = std::move(lower);
    }
}

LocalizedCaseInsensitiveSearch::~LocalizedCaseInsensitiveSearch() = default;

bool LocalizedCaseInsensitiveSearch::isFoundIn(std::string_view text) const {
    if (!impl_->collator || text.empty()) return false;
    if (impl_->asciiPattern && isPrintableASCII(text)) {
        const auto& pattern = *impl_->asciiPattern;
        return std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                           [](char a, char b) { return lowerASCII(a) == b; }) != text.end();
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString target = toUnicode(text);
    if (!impl_->search) {
        impl_->search = std::make_unique<icu::StringSearch>(impl_->pattern, target, impl_->collator.get(), nullptr,
                                                            status);
    } else {
        impl_->search->setText(target, status);
    }
    if (U_FAILURE(status)) {
        impl_->search.reset();
        return false;
    }
    const std::int32_t found = impl_->search->first(status);
    return U_SUCCESS(status) && found != USEARCH_DONE;
}

bool localizedCaseInsensitiveContains(std::string_view text, std::string_view pattern) {
    return LocalizedCaseInsensitiveSearch(pattern).isFoundIn(text);
}

}  // namespace platform
