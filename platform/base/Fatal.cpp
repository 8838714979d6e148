/*
 * Builds the whole line before writing it in one call, and flushes because abort() need not flush
 * streams.
 */
#include <OrvexSDKKit/platform/base/Fatal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

void fatal(std::string_view message) {
    std::string line = "Fatal error: ";
    line.append(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
