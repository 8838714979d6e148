#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's security analysis service. The strength is a VXPasswordStrength
// raw value, 0 to 4.
class ORVEXSDKKIT_EXPORT VXSDKSecurityAnalysisService {
public:
    virtual ~VXSDKSecurityAnalysisService() = default;
    virtual std::uint64_t strengthOfPassword(const std::string& password) = 0;
};
