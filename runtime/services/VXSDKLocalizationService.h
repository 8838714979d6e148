/*
 * Declares the accessor for the host's localizer; calling its methods needs VXLocalizer's own
 * header.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's localisation service.
class ORVEXSDKKIT_EXPORT VXSDKLocalizationService {
public:
    virtual ~VXSDKLocalizationService() = default;
    virtual std::shared_ptr<VXLocalizer> localizer() = 0;
};
