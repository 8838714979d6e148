/*
 * Declares a yes-or-no query for fuzzy search; the host supplies the answer.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's settings service.
class ORVEXSDKKIT_EXPORT VXSDKSettingsService {
public:
    virtual ~VXSDKSettingsService() = default;
    virtual bool isFuzzySearchEnabled() = 0;
};
