/*
 * Declares a two-step route to a dashboard: a type is looked up by object type name or by data
 * container, then passed to instanceOfDotNETDashboardType to get a controller.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's dashboard service.
class ORVEXSDKKIT_EXPORT VXSDKDashboardService {
public:
    virtual ~VXSDKDashboardService() = default;

    virtual std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForObjectTypeName(const std::string& objectTypeName) = 0;
    virtual std::shared_ptr<VXDotNETTypeProtocol> dashboardTypeForDataContainer(
        const std::shared_ptr<VXDataContainer>& container) = 0;
    virtual std::shared_ptr<VXDashboardController> instanceOfDotNETDashboardType(
        const std::shared_ptr<VXDotNETTypeProtocol>& type) = 0;
};
