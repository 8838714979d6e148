#include <OrvexSDKKit/platform/text/LocalizedCaseInsensitiveSearch.h>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <cstring>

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

}  // namespace

struct LocalizedCaseInsensitiveSearch::Impl {
    icu::UnicodeString pattern;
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
}

LocalizedCaseInsensitiveSearch::~LocalizedCaseInsensitiveSearch() = default;

bool LocalizedCaseInsensitiveSearch::isFoundIn(std::string_view text) const {
    if (!impl_->collator || text.empty()) return false;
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
