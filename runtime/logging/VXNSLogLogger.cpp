#include "runtime/logging/VXNSLogLogger.h"

#include "platform/SystemLog.h"
#include "runtime/logging/detail/VXLogLine.h"

void VXNSLogLogger::logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                                   const std::string& details) {
    platform::systemLog(VXLogLine(message, level, category, details, useLogLevelSymbols()));
}
