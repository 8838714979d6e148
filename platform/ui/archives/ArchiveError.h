#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>

namespace platform {

// The platform's coder error codes, in "NSCocoaErrorDomain".
struct ORVEXSDKKIT_EXPORT ArchiveError {
    static constexpr std::int64_t readCorrupt = 4864;
    static constexpr std::int64_t valueNotFound = 4865;

    // Raises the error: the description is "<file>: <key path>: <problem>",
    // and the file's name is also under "NSFilePath".
    [[noreturn]] static void raise(std::int64_t code, const std::string& fileName, const std::string& keyPath,
                                   const std::string& problem);
};

}  // namespace platform
