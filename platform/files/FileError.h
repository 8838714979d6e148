#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/PosixError.h>  // posixErrorDomain

namespace platform {

// The platform's file errors: domain "NSCocoaErrorDomain" with its write
// error codes, the path under "NSFilePath" and the system's error number as
// the underlying error ("NSPOSIXErrorDomain").
inline constexpr const char* cocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* filePathErrorKey = "NSFilePath";

namespace FileErrorCode {
inline constexpr std::int64_t noSuchFile = 4;
inline constexpr std::int64_t readUnknown = 256;
inline constexpr std::int64_t readNoPermission = 257;
inline constexpr std::int64_t readNoSuchFile = 260;
inline constexpr std::int64_t writeUnknown = 512;
inline constexpr std::int64_t writeNoPermission = 513;
inline constexpr std::int64_t writeFileExists = 516;
inline constexpr std::int64_t writeUnsupportedScheme = 518;
inline constexpr std::int64_t writeOutOfSpace = 640;
inline constexpr std::int64_t writeVolumeReadOnly = 642;
}  // namespace FileErrorCode

// The error for a failed write of `path` with the system's error number.
ORVEXSDKKIT_EXPORT ErrorPtr fileWriteError(int posixError, const std::string& path);
// The error for a failed read of `path` with the system's error number.
ORVEXSDKKIT_EXPORT ErrorPtr fileReadError(int posixError, const std::string& path);
// The error for a write to a URL that is no file URL.
ORVEXSDKKIT_EXPORT ErrorPtr unsupportedSchemeWriteError(const std::string& url);

}  // namespace platform
