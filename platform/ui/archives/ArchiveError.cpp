/*
 * Builds the description of an archive error and throws it through platform::raise.
 */
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/files/FileError.h>

namespace platform {

void ArchiveError::raise(std::int64_t code, const std::string& fileName, const std::string& keyPath,
                         const std::string& problem) {
    std::string description = fileName;
    // A failure outside any key has an empty path, giving just "file: problem".
    if (!keyPath.empty()) description += ": " + keyPath;
    description += ": " + problem;
    // Needs the qualifier: plain raise would find this member.
    platform::raise(
        Error::make("NSCocoaErrorDomain", code,
                    Error::UserInfo{{Error::localizedDescriptionKey, description}, {filePathErrorKey, fileName}}));
}

}  // namespace platform
