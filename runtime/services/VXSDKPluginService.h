#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The host's plug-in service; it has no members yet.
class ORVEXSDKKIT_EXPORT VXSDKPluginService {
public:
    virtual ~VXSDKPluginService() = default;
};
