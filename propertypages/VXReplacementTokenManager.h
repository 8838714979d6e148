#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// The host's manager of replacement tokens, reached through the text service.
class ORVEXSDKKIT_EXPORT VXReplacementTokenManager {
public:
    virtual ~VXReplacementTokenManager() = default;
};
