// Answers scripted beforehand answer the alerts as they come, by title or
// code, and keep what each alert said.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/testing/ScriptedAnswers.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

using platform::ModalResponse;

// Buttons are numbered from 1000 in the order they are added, so OK answers 1000 and Cancel 1001.
// The tests depend on this order.
std::shared_ptr<platform::Alert> alertWithButtons(const std::string& message) {
    auto alert = std::make_shared<platform::Alert>();
    alert->setMessageText(message);
    alert->setInformativeText("Check the value.");
    alert->addButtonWithTitle("OK");
    alert->addButtonWithTitle("Cancel");
    return alert;
}

using ScriptedAnswersTest = testkit::ApplicationTest;

TEST_F(ScriptedAnswersTest, AlertsAreAnsweredInOrderByTitleOrCode) {
    testkit::ScriptedAnswers user;
    // Each alert uses up one answer, in the order given: the first alert gets Cancel by its title,
    // the second gets OK by its code.
    user.pressInAlert("Cancel").pressInAlert(ModalResponse(1000));
    EXPECT_EQ(user.pending(), 2u);
    EXPECT_EQ(alertWithButtons("The port is wrong.")->runModal(), ModalResponse(1001));
    EXPECT_EQ(alertWithButtons("The name is empty.")->runModal(), ModalResponse(1000));
    ASSERT_EQ(user.alerts().size(), 2u);
    EXPECT_EQ(user.alerts()[0].messageText, "The port is wrong.");
    EXPECT_EQ(user.alerts()[0].informativeText, "Check the value.");
    EXPECT_EQ(user.alerts()[0].pressed, "Cancel");
    // This answer named a code alone, yet the record holds the title of the button it reached.
    EXPECT_EQ(user.alerts()[1].pressed, "OK");
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ScriptedAnswersTest, AnAlertWithoutTheButtonFailsWithItsOutline) {
    testkit::ScriptedAnswers user;
    // Nothing is pressed; the user then ends the run another way.
    user.pressInAlert("Retry").actInWindow(
        "stop the run", [](platform::Window&) { platform::ModalSession::stop(ModalResponse::abort); });
    auto alert = alertWithButtons("The port is wrong.");
    // The macro demands exactly one failure, so the comparison inside it has to hold: the missing
    // button is reported, and the next action ends the run with abort.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(alert->runModal(), ModalResponse::abort), "has no such button");
}

TEST_F(ScriptedAnswersTest, AnswersNeverAskedForFailTheTest) {
    // The inner braces matter: the failure is reported when user goes out of scope, which has to
    // happen inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            testkit::ScriptedAnswers user;
            user.pressInAlert("OK");
        },
        "1 scripted answer(s) were never asked for");
    // The unused answer must be withdrawn as well, or it could act on a window of a later test.
    EXPECT_EQ(platform::Application::shared()->user().pendingActionCount(), 0u);
}

}  // namespace
