/*
 * Formats dates through ICU for a locale and a time zone. localizedString() fills in the current
 * ones and hands over to string(), while Locale::current() picks the override kept here under a
 * mutex, or ICU's process default when none is set.
 */
#include <OrvexSDKKit/platform/text/DateFormatter.h>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

std::mutex& currentLocaleMutex() {
    static auto& mutex = *new std::mutex;
    return mutex;
}

// Hands out a bare reference, so callers hold currentLocaleMutex() for as long as they use it.
std::optional<Locale>& currentLocaleOverride() {
    static auto& locale = *new std::optional<Locale>;
    return locale;
}

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
    switch (style) {
        case DateFormatter::Style::none: return icu::DateFormat::kNone;
        case DateFormatter::Style::shortStyle: return icu::DateFormat::kShort;
        case DateFormatter::Style::mediumStyle: return icu::DateFormat::kMedium;
        case DateFormatter::Style::longStyle: return icu::DateFormat::kLong;
        case DateFormatter::Style::fullStyle: return icu::DateFormat::kFull;
    }
    // Reached only by a value cast from outside the enumerators.
    return icu::DateFormat::kNone;
}

}  // namespace

Locale Locale::current() {
    {
        std::lock_guard lock(currentLocaleMutex());
        if (currentLocaleOverride()) return *currentLocaleOverride();
    }
    return Locale(icu::Locale::getDefault().getName());
}

void Locale::setCurrent(std::optional<Locale> locale) {
    std::lock_guard lock(currentLocaleMutex());
    currentLocaleOverride() = std::move(locale);
}

std::string DateFormatter::localizedString(Date date, Style dateStyle, Style timeStyle) {
    return string(date, dateStyle, timeStyle, Locale::current(), TimeZone::current());
}

std::string DateFormatter::string(Date date, Style dateStyle, Style timeStyle, const Locale& locale,
                                  const TimeZone& timeZone) {
    // With one style none, ICU still formats the other part; with both there is nothing to print.
    if (dateStyle == Style::none && timeStyle == Style::none) return {};
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icuStyle(dateStyle), icuStyle(timeStyle), icu::Locale::createCanonical(locale.identifier().c_str())));
    if (!format) return {};
    // The formatter takes ownership of the zone, so nothing here deletes it.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone.identifier())));
    icu::UnicodeString text;
    // ICU counts milliseconds from 1970, so 1.5 seconds goes in as 1500.
    format->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace platform
