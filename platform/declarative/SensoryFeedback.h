#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

namespace platform::declarative {

// The haptic cues a view can ask for.
enum class SensoryFeedback : std::int32_t { success, warning, error, selection, impact };

}  // namespace platform::declarative
