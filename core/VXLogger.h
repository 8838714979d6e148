#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/core/VXLogCategory.h>
#include <OrvexSDKKit/core/VXLogLevel.h>

// Where the framework's log entries go. The host supplies its own through the
// registry or hands one to a component; the framework brings VXNilLogger,
// VXNSLogLogger and VXPrintLogger.
//
// A message and its details are data: no implementation may use them as a
// format. Framework code never logs secrets.
class ORVEXSDKKIT_EXPORT VXLogger {
public:
    virtual ~VXLogger() = default;

    // logWithMessage:level:category:details:
    virtual void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                                const std::string& details) = 0;

    // Conveniences for every logger; they send logWithMessage unchanged.
    void log(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
             const std::string& details) {
        logWithMessage(message, level, category, details);
    }
    void log(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category) {
        logWithMessage(message, level, category, std::string());
    }
};

using VXLoggerPtr = std::shared_ptr<VXLogger>;
