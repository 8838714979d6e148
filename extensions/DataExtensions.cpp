/*
 * Computes SHA-1 digests as hexadecimal text and appends bytes or encoded text to files. The text
 * append encodes first and then goes through the byte append, so opening, writing and reporting of
 * file errors happen in one function.
 */
#include <OrvexSDKKit/extensions/DataExtensions.h>

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <OrvexSDKKit/platform/files/FileError.h>

std::string_view platform::ErrorEnumInfo<VXString::AppendErrors>::description(VXString::AppendErrors error) {
    switch (error) {
        case VXString::AppendErrors::stringToData: return "Failed to convert string to data using provided encoding";
    }
    return "";
}

namespace {

std::string sha1Hex(const void* bytes, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes, size, digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        // Two digits and the terminator fill the three characters; the zero padding writes byte
        // 0x0A as "0a", so the digest text keeps a fixed length.
        std::snprintf(pair, sizeof pair, "%02hhx", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace

std::string vx_sha1(const platform::Data& data) { return sha1Hex(data.data(), data.size()); }

std::string vx_sha1(std::string_view text) { return sha1Hex(text.data(), text.size()); }

void vx_append(const platform::Data& data, const platform::URL& fileURL) {
    if (!fileURL.isFileURL()) platform::raise(platform::unsupportedSchemeWriteError(fileURL.absoluteString()));
    const std::string path = fileURL.path();
    // Empty data still creates a missing file, because the open comes before the loop.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) platform::raise(platform::fileWriteError(errno, path));
    const std::uint8_t* next = data.data();
    std::size_t left = data.size();
    // A write may take fewer bytes than asked, so the loop moves on by the count returned. Bytes
    // already appended stay in the file if a later write fails.
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Saved first, since closing may change errno.
            int failure = errno;
            ::close(fd);
            platform::raise(platform::fileWriteError(failure, path));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR) platform::raise(platform::fileWriteError(errno, path));
}

void vx_append(std::string_view text, const std::string& path, platform::StringEncoding encoding) {
    auto bytes = platform::encodeString(text, encoding);
    if (!bytes) platform::raise(VXString::AppendErrors::stringToData);
    vx_append(*bytes, platform::URL::fileURL(path));
}
