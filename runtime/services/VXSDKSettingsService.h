#pragma once

#include "runtime/services/VXServiceTypes.h"

// The host's settings service.
class VXSDKSettingsService {
public:
    virtual ~VXSDKSettingsService() = default;
    virtual bool isFuzzySearchEnabled() = 0;
};
