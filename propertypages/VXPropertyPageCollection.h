#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// A plug-in's collection of property pages, as the host receives it.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollection {
public:
    virtual ~VXPropertyPageCollection() = default;
};
