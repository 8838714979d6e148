#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <vector>

#include <OrvexSDKKit/discovery/VXBonjourService.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>

class VXBonjourManager;

// Reports of one manager; every report carries its whole resolved set.
class ORVEXSDKKIT_EXPORT VXBonjourManagerDelegate {
public:
    virtual ~VXBonjourManagerDelegate() = default;
    // The resolved set changed.
    virtual void bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
        VXBonjourManager& manager, const std::vector<VXBonjourService::Ptr>& services) = 0;
    // A discovery pass is complete.
    virtual void bonjourManagerDidFinishSearchWithResolvedServices(
        VXBonjourManager& manager, const std::vector<VXBonjourService::Ptr>& services) = 0;
    virtual void bonjourManagerDidCancelSearch(VXBonjourManager& manager) = 0;
    // The search failed to start.
    virtual void bonjourManagerDidFailWithErrorCode(VXBonjourManager& manager, platform::NetServiceErrorCode errorCode,
                                                    std::int64_t errorDomain) = 0;
    // The search failed to start and the platform said neither code nor domain.
    virtual void bonjourManagerDidFailWithUnknownError(VXBonjourManager& manager) = 0;
};
