#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

// Where a window is in its full-screen transitions, as last reported:
// 2, 4, 5 and 6 end a transition, 1 and 3 mark one under way.
enum class VXWindowFullScreenState : std::int64_t {
    initial = 0,  // nothing reported yet
    willEnter = 1,
    didEnter = 2,
    willExit = 3,
    didExit = 4,
    didFailToEnter = 5,
    didFailToExit = 6,
};

// 0 to 6 make a state; any other value none.
ORVEXSDKKIT_EXPORT std::optional<VXWindowFullScreenState> VXWindowFullScreenStateFromRawValue(std::int64_t rawValue);
