/*
 * Reads and replaces ICU's process-wide default locale, which lowercased() consults on each call
 * and Locale::current() falls back to.
 */
#include <OrvexSDKKit/platform/text/CurrentLocale.h>

#include <unicode/locid.h>

namespace platform {

std::string currentLocaleIdentifier() { return icu::Locale::getDefault().getName(); }

void setCurrentLocaleIdentifier(const std::string& identifier) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(identifier.c_str()), status);
}

}  // namespace platform
