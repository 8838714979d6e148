#pragma once

#include "runtime/services/VXServiceTypes.h"

// The host's localisation service.
class VXSDKLocalizationService {
public:
    virtual ~VXSDKLocalizationService() = default;
    virtual std::shared_ptr<VXLocalizer> localizer() = 0;
};
