#pragma once

#include <string>

#include <OrvexSDKKit/platform/text/CurrentLocale.h>

namespace testkit {

// While it lives, the process's current locale is the one named; the
// locale before comes back afterwards.
class LocaleScope {
public:
    explicit LocaleScope(const std::string& identifier) : saved_(platform::currentLocaleIdentifier()) {
        platform::setCurrentLocaleIdentifier(identifier);
    }
    ~LocaleScope() { platform::setCurrentLocaleIdentifier(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    std::string saved_;
};

}  // namespace testkit
