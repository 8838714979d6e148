/*
 * Finds the current user's Library folder by taking the home folder from the environment or the
 * user database and appending to it.
 */
#include <OrvexSDKKit/platform/files/SearchPaths.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // getpwuid_r stores the entry's strings in this buffer, so the folder is returned as a string
    // copy before the buffer goes away. 16384 bytes serve when sysconf gives no size.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

}  // namespace

std::vector<std::string> userLibraryDirectories() {
    std::string home = homeDirectory();
    if (home.empty()) return {};
    // Drops one trailing slash, so "/home/a/" gives "/home/a/Library"; the root "/" is kept and
    // handled below.
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return {home == "/" ? "/Library" : home + "/Library"};
}

}  // namespace platform
