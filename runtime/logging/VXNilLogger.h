#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/core/VXLogger.h>

// A logger that drops everything, for hosts and plug-ins that need one.
class ORVEXSDKKIT_EXPORT VXNilLogger : public platform::Object, public VXLogger {
public:
    // One per process, created on first use.
    static const std::shared_ptr<VXNilLogger>& shared();

    void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                        const std::string& details) override;
};
