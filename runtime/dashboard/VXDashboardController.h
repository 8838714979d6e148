/*
 * Declares the abstract interface through which a host drives a dashboard: it hands over data and
 * settings, places the view in a container, gives it focus and removes it. Apart from the
 * destructor every member is pure virtual, so an implementation supplies both the state and the
 * behaviour.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/runtime/dashboard/VXDashboardShowDataMode.h>

class VXDataContainer;

// What the host asks of a dashboard.
class ORVEXSDKKIT_EXPORT VXDashboardController {
public:
    virtual ~VXDashboardController() = default;

    // May be null: VXBaseDashboardController returns null unless a subclass overrides this, so
    // callers check before use.
    virtual std::shared_ptr<platform::View> view() = 0;
    virtual std::shared_ptr<VXDataContainer> dataContainer() = 0;
    virtual void setDataContainer(std::shared_ptr<VXDataContainer> container) = 0;
    virtual VXDashboardShowDataMode showDataMode() = 0;
    virtual void setShowDataMode(VXDashboardShowDataMode mode) = 0;
    virtual bool dashboardViewWasRemoved() = 0;
    virtual void setDashboardViewWasRemoved(bool removed) = 0;
    virtual bool useCredentials() = 0;
    virtual void setUseCredentials(bool useCredentials) = 0;
    virtual bool isGenericConnectionDashboard() = 0;
    virtual void focus() = 0;
    virtual void dataContainerDidChange() = 0;
    virtual void reloadDataOfObjectWithID(const platform::UUID& objectID) = 0;
    virtual void addDashboardViewTo(const std::shared_ptr<platform::View>& containerView) = 0;
    virtual void removeDashboardView() = 0;
};
