#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>

// The localised wording of how many PIN or fingerprint attempts are left.
ORVEXSDKKIT_EXPORT std::string attemptsRemainingText(std::int64_t count);
