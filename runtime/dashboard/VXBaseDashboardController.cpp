/*
 * Carries a dashboard's view through its stay in a host container: it is pinned to the container's
 * edges, made first responder and later detached. Each of these steps asks view() for the view and
 * does nothing when that is null, as it is for this base class itself. The removed flag ties focus
 * and removal together: while it is set both return early, and adding the view does not clear it,
 * so a reused dashboard needs setDashboardViewWasRemoved(false).
 */
#include <OrvexSDKKit/runtime/dashboard/VXBaseDashboardController.h>

#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>

void VXBaseDashboardController::setDataContainer(std::shared_ptr<VXDataContainer> container) {
    dataContainer_ = std::move(container);
    // Called after the store, so an override that reads dataContainer() sees the new container.
    dataContainerDidChange();
}

void VXBaseDashboardController::focus() {
    if (dashboardViewWasRemoved()) return;
    auto dashboardView = view();
    if (!dashboardView) return;
    if (auto window = dashboardView->window()) window->makeFirstResponder(dashboardView);
}

void VXBaseDashboardController::addDashboardViewTo(const std::shared_ptr<platform::View>& containerView) {
    auto dashboardView = view();
    if (!dashboardView || !containerView) return;
    dashboardView->setFrame(containerView->bounds());
    // With this left on, the frame set above would be turned into constraints that compete with
    // the edge constraints below.
    dashboardView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view must be in the container before the constraints are added, since they relate the
    // two.
    containerView->addSubview(dashboardView);
    const std::map<std::string, std::shared_ptr<platform::View>> views{{"view", dashboardView}};
    auto constraints = platform::LayoutConstraint::constraintsWithVisualFormat("|[view]|", {}, views);
    auto vertical = platform::LayoutConstraint::constraintsWithVisualFormat("V:|[view]|", {}, views);
    constraints.insert(constraints.end(), vertical.begin(), vertical.end());
    containerView->addConstraints(constraints);
}

void VXBaseDashboardController::removeDashboardView() {
    if (dashboardViewWasRemoved()) return;
    auto dashboardView = view();
    if (!dashboardView) return;
    // Set before detaching, so a call that comes back here during the detach returns at the first
    // check.
    setDashboardViewWasRemoved(true);
    dashboardView->removeFromSuperviewWithoutNeedingDisplay();
}

std::shared_ptr<VXLogger> VXBaseDashboardController::logger() const {
    return VXSDKServices::shared()->loggingService()->logger();
}

std::shared_ptr<VXLocalizer> VXBaseDashboardController::localizer() const {
    return VXSDKServices::shared()->localizationService()->localizer();
}

std::shared_ptr<VXSDKImageService> VXBaseDashboardController::imageService() const {
    return VXSDKServices::shared()->imageService();
}
