/*
 * Reads the system clock as fractional seconds, so adjusting that clock can make now() step
 * backwards.
 */
#include <OrvexSDKKit/platform/values/Date.h>

#include <chrono>

namespace platform {

Date Date::now() {
    using namespace std::chrono;
    auto since = duration_cast<duration<double>>(system_clock::now().time_since_epoch());
    return Date::fromTimeIntervalSince1970(since.count());
}

}  // namespace platform
