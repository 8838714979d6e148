#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/values/Calendar.h>
#include <OrvexSDKKit/platform/values/Date.h>

namespace platform {

// A locale by its identifier ("en_US", "de_DE"), on ICU's data.
class ORVEXSDKKIT_EXPORT Locale {
public:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}
    // The locale set with setCurrent, else the process's (from its
    // environment).
    static Locale current();
    // Sets the locale dates are formatted for; nothing returns to the
    // process's.
    static void setCurrent(std::optional<Locale> locale);

    const std::string& identifier() const { return identifier_; }
    friend bool operator==(const Locale&, const Locale&) = default;

private:
    std::string identifier_;
};

// Dates as text in the styles of a locale, in a time zone.
class ORVEXSDKKIT_EXPORT DateFormatter {
public:
    enum class Style { none = 0, shortStyle = 1, mediumStyle = 2, longStyle = 3, fullStyle = 4 };

    // The date in the current locale and time zone, in the two styles
    // (none leaves that part out).
    static std::string localizedString(Date date, Style dateStyle, Style timeStyle);
    static std::string string(Date date, Style dateStyle, Style timeStyle, const Locale& locale,
                              const TimeZone& timeZone);
};

}  // namespace platform
