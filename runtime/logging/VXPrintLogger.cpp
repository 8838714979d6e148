#include <OrvexSDKKit/runtime/logging/VXPrintLogger.h>

#include <cstdio>

#include <OrvexSDKKit/runtime/logging/detail/VXLogLine.h>

void VXPrintLogger::logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                                   const std::string& details) {
    // One write per entry, so that lines of several threads do not interleave.
    std::string line = VXLogLine(message, level, category, details, useLogLevelSymbols());
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
