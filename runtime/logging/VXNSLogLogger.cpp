/*
 * Formats an entry with VXLogLine and hands the result to the system log, reading the symbol
 * setting afresh for each entry.
 */
#include <OrvexSDKKit/runtime/logging/VXNSLogLogger.h>

#include <OrvexSDKKit/platform/system/SystemLog.h>
#include <OrvexSDKKit/runtime/logging/detail/VXLogLine.h>

void VXNSLogLogger::logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                                   const std::string& details) {
    platform::systemLog(VXLogLine(message, level, category, details, useLogLevelSymbols()));
}
