#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>
#include <string_view>

namespace platform {

// The text in lower case by the rules of the current locale.
ORVEXSDKKIT_EXPORT std::string lowercased(std::string_view text);

}  // namespace platform
