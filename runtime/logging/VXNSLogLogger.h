#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <atomic>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/core/VXLogger.h>

// Writes each entry as one line to the system log.
class ORVEXSDKKIT_EXPORT VXNSLogLogger : public platform::Object, public VXLogger {
public:
    VXNSLogLogger() = default;

    // Whether lines start with the level's symbol; on after construction,
    // and a change applies from the next entry on.
    virtual bool useLogLevelSymbols() const { return useLogLevelSymbols_.load(std::memory_order_relaxed); }
    virtual void setUseLogLevelSymbols(bool use) { useLogLevelSymbols_.store(use, std::memory_order_relaxed); }

    void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                        const std::string& details) override;

private:
    std::atomic<bool> useLogLevelSymbols_{true};
};
