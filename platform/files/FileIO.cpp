#include <OrvexSDKKit/platform/files/FileIO.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/files/FileError.h>

namespace platform {

namespace {

// Closes the descriptor when the scope ends, unless it was released.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

std::string filePath(const URL& fileURL, bool forWriting) {
    if (!fileURL.isFileURL()) {
        if (forWriting) raise(unsupportedSchemeWriteError(fileURL.absoluteString()));
        raise(fileReadError(EINVAL, fileURL.absoluteString()));
    }
    return fileURL.path();
}

// Writes everything; the system's error number on failure, else 0.
int writeAll(int fd, const Data& data) {
    const std::uint8_t* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// A new, empty file beside `path` that nobody else created: its name is the
// target's with a random suffix, and O_EXCL refuses one that exists.
int createSibling(const std::string& path, std::string& siblingPath) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    std::filesystem::path target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                             std::to_string(entropy());
        // Appended piece by piece: GCC 12 warns (-Wrestrict) about "." + a
        // temporary string when it inlines the insert at -O2.
        std::string name = ".";
        name.append(target.filename().string()).append(".").append(suffix).append(".tmp");
        siblingPath = (target.parent_path() / name).string();
        int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Data contentsOfFile(const URL& fileURL) {
    const std::string path = filePath(fileURL, false);
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) raise(fileReadError(errno, path));
    Data content;
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            raise(fileReadError(errno, path));
        }
        if (got == 0) break;
        auto& bytes = content.mutableBytes();
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return content;
}

void writeAtomically(const Data& data, const URL& fileURL) {
    const std::string path = filePath(fileURL, true);
    std::string temporaryPath;
    Descriptor file{createSibling(path, temporaryPath)};
    if (file.fd < 0) raise(fileWriteError(errno, path));

    auto fail = [&](int error) {
        if (file.fd >= 0) ::close(file.release());
        ::unlink(temporaryPath.c_str());
        raise(fileWriteError(error, path));
    };
    if (int error = writeAll(file.fd, data)) fail(error);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && ::fchmod(file.fd, existing.st_mode & 07777) != 0) fail(errno);
    if (::fsync(file.fd) != 0) fail(errno);
    // Some file systems report a failed write only when the file is closed.
    if (::close(file.release()) != 0 && errno != EINTR) fail(errno);
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace platform
