#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Identifies who registered property-page collections (a plug-in).
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionOwner {
public:
    virtual ~VXPropertyPageCollectionOwner() = default;
};
