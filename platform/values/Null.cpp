/*
 * Hands out one shared Null, created on first use and never destroyed, so static destructors can
 * still use it.
 */
#include <OrvexSDKKit/platform/values/Null.h>

namespace platform {

std::shared_ptr<Null> Null::null() {
    static auto& instance = *new std::shared_ptr<Null>(std::make_shared<Null>());
    return instance;
}

}  // namespace platform
