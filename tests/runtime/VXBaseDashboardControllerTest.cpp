/*
 * Exercises how a dashboard controller places its view in a container, takes it out again and
 * gives it keyboard focus. The state that ties these steps together is the removed flag: the first
 * removal sets it, and while it is set both removal and focus do nothing. A test subclass supplies
 * a focusable view and counts container changes, while the plain base class covers the case of no
 * view at all. The last test ends a child process, because it reads the registry before one is
 * published.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/runtime/dashboard/VXBaseDashboardController.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace {

class Focusable : public platform::View {
public:
    // The focus tests compare the window's first responder with this view, so it has to accept
    // that role.
    bool acceptsFirstResponder() const override { return true; }
};

class TestDashboard : public VXBaseDashboardController {
public:
    // Created once per controller and returned by view() on each call, so the tests can compare
    // pointers to see where the view ended up.
    std::shared_ptr<platform::View> dashboardView = std::make_shared<Focusable>();
    int changes = 0;
    std::shared_ptr<platform::View> view() override { return dashboardView; }
    void dataContainerDidChange() override { ++changes; }
    using VXBaseDashboardController::localizer;
};

// The base class is used directly here. Adding, removing and focusing must all tolerate having no
// view, and a removal that had nothing to remove leaves the flag false.
TEST(VXBaseDashboardController, WithoutAViewNothingHappens) {
    auto controller = VXBaseDashboardController::instanceOf<VXBaseDashboardController>();
    auto container = std::make_shared<platform::View>(platform::Rect{0, 0, 100, 100});
    controller->addDashboardViewTo(container);
    controller->removeDashboardView();
    controller->focus();
    EXPECT_TRUE(container->subviews().empty());
    EXPECT_FALSE(controller->dashboardViewWasRemoved());
    EXPECT_EQ(controller->showDataMode(), VXDashboardShowDataMode::mode0);
    EXPECT_FALSE(controller->useCredentials());
    EXPECT_FALSE(controller->isGenericConnectionDashboard());
}

TEST(VXBaseDashboardController, EverySetOfTheContainerIsAnnounced) {
    auto controller = VXBaseDashboardController::instanceOf<TestDashboard>();
    // The second call replaces null with null and still counts, so the notification does not
    // depend on the value having changed.
    controller->setDataContainer(nullptr);
    controller->setDataContainer(nullptr);
    EXPECT_EQ(controller->changes, 2);
}

TEST(VXBaseDashboardController, ViewFillsAndFollowsItsContainer) {
    auto controller = VXBaseDashboardController::instanceOf<TestDashboard>();
    // The origin is deliberately not zero: the view's frame is expected at 0,0 because it is
    // expressed in the container's coordinates, not those of its parent.
    auto container = std::make_shared<platform::View>(platform::Rect{20, 30, 300, 200});
    controller->addDashboardViewTo(container);
    EXPECT_EQ(controller->dashboardView->superview(), container);
    EXPECT_FALSE(controller->dashboardView->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(controller->dashboardView->frame(), (platform::Rect{0, 0, 300, 200}));
    EXPECT_EQ(container->constraints().size(), 4u);
    // Only the container is resized, with no further call to the controller, so the new 500 by 120
    // frame must come from the four constraints.
    container->setFrameSize({500, 120});
    EXPECT_EQ(controller->dashboardView->frame(), (platform::Rect{0, 0, 500, 120}));
}

TEST(VXBaseDashboardController, RemovalIsOnceUntilTheFlagIsCleared) {
    auto controller = VXBaseDashboardController::instanceOf<TestDashboard>();
    auto window = platform::create<platform::Window>();
    controller->addDashboardViewTo(window->contentView());
    controller->focus();
    EXPECT_EQ(window->firstResponder(), controller->dashboardView);

    controller->removeDashboardView();
    EXPECT_TRUE(controller->dashboardViewWasRemoved());
    EXPECT_EQ(controller->dashboardView->superview(), nullptr);

    // Putting the view back by hand bypasses the controller, so the flag stays set. The following
    // removal leaves the view where it is, and focus leaves the window as its own first responder.
    window->contentView()->addSubview(controller->dashboardView);
    controller->removeDashboardView();
    controller->focus();
    EXPECT_EQ(controller->dashboardView->superview(), window->contentView());
    EXPECT_EQ(window->firstResponder(), window);

    // Clearing the flag is enough to make focus and removal work again; the view is still in the
    // window from the manual insertion.
    controller->setDashboardViewWasRemoved(false);
    controller->focus();
    EXPECT_EQ(window->firstResponder(), controller->dashboardView);
    controller->removeDashboardView();
    EXPECT_EQ(controller->dashboardView->superview(), nullptr);
}

// GoogleTest runs suites whose names end in DeathTest before the others, so no test of another
// suite has published the registry by then.
TEST(VXBaseDashboardControllerDeathTest, RegistryAccessorsNeedThePublishedRegistry) {
    auto controller = VXBaseDashboardController::instanceOf<TestDashboard>();
    EXPECT_DEATH(controller->localizer(), "VXSDKServices.shared was accessed before it was configured");
}

}  // namespace
