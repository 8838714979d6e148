#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <optional>

namespace platform {

// The backing scale factor (device pixels per point) of the main screen, or
// nothing when there is no main screen. The screen model installs the
// answer; until one is installed there is no main screen.
ORVEXSDKKIT_EXPORT std::optional<double> mainScreenBackingScaleFactor();
// Installs the function that answers it; an empty function means no screen.
ORVEXSDKKIT_EXPORT void setMainScreenBackingScaleFactorProvider(std::function<std::optional<double>()> provider);

}  // namespace platform
