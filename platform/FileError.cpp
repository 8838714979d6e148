/*
 * Builds the error objects for writes that fail. fileWriteError translates a POSIX error number
 * into a Cocoa code and keeps the number itself in an underlying POSIX-domain error, while
 * unsupportedSchemeWriteError covers locations that are not files.
 */
#include "platform/FileError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// A full disk and an exhausted quota share one code; numbers not listed become writeUnknown.
std::int64_t writeCode(int posixError) {
    switch (posixError) {
        case ENOENT: case ENOTDIR: return FileErrorCode::noSuchFile;
        case EACCES: case EPERM: return FileErrorCode::writeNoPermission;
        case EEXIST: return FileErrorCode::writeFileExists;
        case ENOSPC: case EDQUOT: return FileErrorCode::writeOutOfSpace;
        case EROFS: return FileErrorCode::writeVolumeReadOnly;
        default: return FileErrorCode::writeUnknown;
    }
}

}  // namespace

ErrorPtr fileWriteError(int posixError, const std::string& path) {
    // The message shows only the last path component: /tmp/a.txt appears as a.txt, while the whole
    // path goes under filePathErrorKey.
    std::string name = std::filesystem::path(path).filename().string();
    Error::UserInfo info{
        {Error::localizedDescriptionKey,
         std::string("The file \u201C") + name + "\u201D couldn\u2019t be saved: " + std::strerror(posixError) + "."},
        {filePathErrorKey, path},
        {Error::underlyingErrorKey, Error::make(posixErrorDomain, posixError, std::string(std::strerror(posixError)))},
    };
    return Error::make(cocoaErrorDomain, writeCode(posixError), std::move(info));
}

ErrorPtr unsupportedSchemeWriteError(const std::string& url) {
    return Error::make(cocoaErrorDomain, FileErrorCode::writeUnsupportedScheme,
                       Error::UserInfo{{Error::localizedDescriptionKey,
                                        std::string("The location \u201C") + url + "\u201D is not a file."}});
}

}  // namespace platform
