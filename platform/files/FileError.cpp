/*
 * Builds the platform's error objects from errno values of failed reads and writes. Each public
 * function picks a code and the words for the outcome, and a common helper adds the path and the
 * POSIX error beneath. The unsupported scheme error is built directly, as no system call failed.
 */
#include <OrvexSDKKit/platform/files/FileError.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// ENOTDIR counts as a missing file because a path that runs through a non-directory cannot name
// one. An exceeded quota (EDQUOT) counts as a full disk.
std::int64_t writeCode(int posixError) {
    switch (posixError) {
        case ENOENT:
        case ENOTDIR: return FileErrorCode::noSuchFile;
        case EACCES:
        case EPERM: return FileErrorCode::writeNoPermission;
        case EEXIST: return FileErrorCode::writeFileExists;
        case ENOSPC:
        case EDQUOT: return FileErrorCode::writeOutOfSpace;
        case EROFS: return FileErrorCode::writeVolumeReadOnly;
        default: return FileErrorCode::writeUnknown;
    }
}

// Coarser than the write codes. What falls to readUnknown can still be told apart by the
// underlying error's number.
std::int64_t readCode(int posixError) {
    switch (posixError) {
        case ENOENT:
        case ENOTDIR: return FileErrorCode::readNoSuchFile;
        case EACCES:
        case EPERM: return FileErrorCode::readNoPermission;
        default: return FileErrorCode::readUnknown;
    }
}

// "The file “name” couldn’t be " and the outcome, with the path and the
// system's error beside it.
ErrorPtr fileError(std::int64_t code, const std::string& outcome, int posixError, const std::string& path) {
    // Only the last path component goes into the message: "/tmp/a.txt" shows as "a.txt", while the
    // full path stays under filePathErrorKey.
    std::string name = std::filesystem::path(path).filename().string();
    Error::UserInfo info{
        {Error::localizedDescriptionKey, std::string("The file \u201C") + name + "\u201D couldn\u2019t be " + outcome},
        {filePathErrorKey, path},
        {Error::underlyingErrorKey, Error::make(posixErrorDomain, posixError, std::string(std::strerror(posixError)))},
    };
    return Error::make(cocoaErrorDomain, code, std::move(info));
}

}  // namespace

ErrorPtr fileReadError(int posixError, const std::string& path) {
    // Groups the error numbers as readCode() does; change both together, or message and code will
    // disagree.
    std::string reason = posixError == ENOENT || posixError == ENOTDIR ? " because there is no such file."
                         : posixError == EACCES || posixError == EPERM
                             ? " because you don\u2019t have permission to view it."
                             : std::string(": ") + std::strerror(posixError) + ".";
    return fileError(readCode(posixError), "opened" + reason, posixError, path);
}

// ENOSPC for "/tmp/a.txt", for example, gives code 640 and a message that starts with "The file
// “a.txt” couldn’t be saved: ".
ErrorPtr fileWriteError(int posixError, const std::string& path) {
    return fileError(writeCode(posixError), std::string("saved: ") + std::strerror(posixError) + ".", posixError, path);
}

ErrorPtr unsupportedSchemeWriteError(const std::string& url) {
    return Error::make(cocoaErrorDomain, FileErrorCode::writeUnsupportedScheme,
                       Error::UserInfo{{Error::localizedDescriptionKey,
                                        std::string("The location \u201C") + url + "\u201D is not a file."}});
}

}  // namespace platform
