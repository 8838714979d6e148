#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

inline constexpr const char* posixErrorDomain = "NSPOSIXErrorDomain";

// An error in the POSIX domain: the code is the error number, the description
// is `what`, a colon and the system's text for the number.
ORVEXSDKKIT_EXPORT ErrorPtr posixError(int errorNumber, const std::string& what);
[[noreturn]] ORVEXSDKKIT_EXPORT void raisePosixError(int errorNumber, const std::string& what);

}  // namespace platform
