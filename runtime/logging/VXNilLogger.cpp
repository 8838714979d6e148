/*
 * Supplies a shared logger whose log call has an empty body, so its arguments are ignored.
 */
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>

const std::shared_ptr<VXNilLogger>& VXNilLogger::shared() {
    static auto& logger = *new std::shared_ptr<VXNilLogger>(std::make_shared<VXNilLogger>());
    return logger;
}

void VXNilLogger::logWithMessage(const std::string&, VXLogLevel, const VXLogCategoryPtr&, const std::string&) {}
