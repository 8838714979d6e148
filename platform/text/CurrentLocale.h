#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

namespace platform {

// The locale whose rules lower-case and compare the user's texts, as an
// identifier ("en_US", "tr_TR"). At first it is the one the environment
// names.
ORVEXSDKKIT_EXPORT std::string currentLocaleIdentifier();
// Changes the current locale for the whole process.
ORVEXSDKKIT_EXPORT void setCurrentLocaleIdentifier(const std::string& identifier);

}  // namespace platform
