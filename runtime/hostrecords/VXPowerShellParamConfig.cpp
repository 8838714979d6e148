/*
 * Takes over the given list of items, then checks the stored list for null pointers.
 */
#include <OrvexSDKKit/runtime/hostrecords/VXPowerShellParamConfig.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/Fatal.h>

VXPowerShellParamConfig::VXPowerShellParamConfig(Items items) : items_(std::move(items)) {
    // For an empty list find returns end(), so it passes.
    if (std::ranges::find(items_, nullptr) != items_.end()) {
        platform::fatal("VXPowerShellParamConfig was created with a missing item");
    }
}
