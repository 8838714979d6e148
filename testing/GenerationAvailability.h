#pragma once

#include <OrvexSDKKit/platform/ui/panels/ImageGenerationController.h>

namespace testkit {

// On-device image generation available or not, as the test wants it, for
// the object's lifetime; afterwards the system's answer (unavailable) again.
struct GenerationAvailability {
    explicit GenerationAvailability(bool available) {
        platform::ImageGenerationController::setAvailabilityProvider([available] { return available; });
    }
    ~GenerationAvailability() { platform::ImageGenerationController::setAvailabilityProvider(nullptr); }
    GenerationAvailability(const GenerationAvailability&) = delete;
    GenerationAvailability& operator=(const GenerationAvailability&) = delete;
};

}  // namespace testkit
