/*
 * Puts fixed values back into the shared application rather than ones saved beforehand, and drops
 * pending user actions, so that tests stay independent.
 */
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

#include <OrvexSDKKit/platform/ui/application/Application.h>

namespace testkit {

void ApplicationTest::TearDown() {
    auto application = platform::Application::shared();
    application->setAppearance(nullptr);
    application->setSystemAppearance(nullptr);
    application->setSystemVersion({14, 0, 0});
    application->activate();
    application->user().forgetPendingActions();
}

}  // namespace testkit
