#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <type_traits>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/dashboard/VXDashboardController.h>

class VXLogger;
class VXLocalizer;
class VXSDKImageService;

// The base of dashboards written on the framework: it keeps the controller's
// state, does nothing where a dashboard has nothing to do, and lays the
// dashboard's view edge to edge into the host's container view.
class ORVEXSDKKIT_EXPORT VXBaseDashboardController : public platform::Object, public VXDashboardController {
public:
    VXBaseDashboardController() = default;

    // A new controller of exactly the given class.
    template <class T>
    static std::shared_ptr<T> instanceOf() {
        static_assert(std::is_base_of_v<VXDashboardController, T>);
        return platform::create<T>();
    }

    std::shared_ptr<platform::View> view() override { return nullptr; }
    std::shared_ptr<VXDataContainer> dataContainer() override { return dataContainer_; }
    // Stores the container, then tells dataContainerDidChange, every time.
    void setDataContainer(std::shared_ptr<VXDataContainer> container) override;
    VXDashboardShowDataMode showDataMode() override { return showDataMode_; }
    void setShowDataMode(VXDashboardShowDataMode mode) override { showDataMode_ = mode; }
    bool dashboardViewWasRemoved() override { return dashboardViewWasRemoved_; }
    void setDashboardViewWasRemoved(bool removed) override { dashboardViewWasRemoved_ = removed; }
    bool useCredentials() override { return useCredentials_; }
    void setUseCredentials(bool useCredentials) override { useCredentials_ = useCredentials; }
    bool isGenericConnectionDashboard() override { return false; }
    void focus() override;
    void dataContainerDidChange() override {}
    void reloadDataOfObjectWithID(const platform::UUID&) override {}
    void addDashboardViewTo(const std::shared_ptr<platform::View>& containerView) override;
    void removeDashboardView() override;

protected:
    // Read from the published registry on every use.
    std::shared_ptr<VXLogger> logger() const;
    std::shared_ptr<VXLocalizer> localizer() const;
    std::shared_ptr<VXSDKImageService> imageService() const;

private:
    std::shared_ptr<VXDataContainer> dataContainer_;
    VXDashboardShowDataMode showDataMode_ = VXDashboardShowDataMode::mode0;
    bool dashboardViewWasRemoved_ = false;
    bool useCredentials_ = false;
};
