/*
 * Keeps one process-wide version number in an atomic that starts at the default, so threads may
 * read and replace it concurrently.
 */
#include <OrvexSDKKit/platform/system/SystemVersion.h>

#include <atomic>

namespace platform {

namespace {

std::atomic<double>& appKitNumber() {
    static auto& number = *new std::atomic<double>(SystemVersion::defaultAppKitVersionNumber);
    return number;
}

}  // namespace

double SystemVersion::appKitVersionNumber() { return appKitNumber().load(); }

void SystemVersion::setAppKitVersionNumber(double number) { appKitNumber().store(number); }

}  // namespace platform
