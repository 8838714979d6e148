/*
 * Tests the presenter's single steps (waiting for a key, asking for a PIN, changing it, showing an
 * error) without a facade around them. Each test starts a step as a task on the virtual clock,
 * plays the user by calling the callbacks of the panel shown, runs the clock and reads the task's
 * result. The model is the shared state: the presenter writes the panel, the window flag and the
 * busy form there, and the tests read them back. A step still waiting at the end of a test is
 * released with dismiss().
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CeremonyFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using platform::fido::KeyClientError;
using Operation = Model::Operation;

class CeremonyStepsTest : public CeremonyFixture {
protected:
    // The controller looks for the key at once and the key answers after
    // `seconds`.
    platform::TaskHandle<FidoUI::ActiveSession> keyAnsweringAfter(double seconds) {
        // Returns the wait after the clock has run, so the callers can read its outcome directly.
        keys->plugIn(testkit::FakeKeyClient::keyWithPIN());
        // The hold has to be set before the transport starts, because starting opens the plugged
        // key; without it the key would answer at once and there would be nothing to wait for.
        keys->holdNextOpen();
        time.finish(transport->start());
        auto wait = time.start(presenter->waitForWiredWithPanel(transport, Operation::authentication));
        time.advance(seconds);
        keys->releaseHeldOpen();
        time.run();
        return wait;
    }
};

TEST_F(CeremonyStepsTest, AConnectedKeyIsReturnedWithoutTouchingTheModel) {
    connectKey();
    // Counting begins after the key is connected, so only changes made by the wait itself are
    // seen.
    int changes = 0;
    auto panel = model->panel.observe([&] { ++changes; });
    auto presented = model->isPresented.observe([&] { ++changes; });
    auto wait = time.start(presenter->waitForWiredWithPanel(transport, Operation::registration));
    ASSERT_FALSE(failureOf(wait));
    EXPECT_EQ(changes, 0);
}

TEST_F(CeremonyStepsTest, AKeyWithinTheDelayNeverShowsTheWaitingPanel) {
    int changes = 0;
    auto panel = model->panel.observe([&] { ++changes; });
    auto wait = keyAnsweringAfter(0.1);
    ASSERT_FALSE(failureOf(wait));
    // The key came after 0.1 seconds. Another second passes so that a panel timer left running by
    // the finished wait would fire and be counted.
    time.advance(1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(model->isPresented.get());
}

TEST_F(CeremonyStepsTest, ASlowKeyShowsTheWaitingPanelUntilTheNextStepReplacesIt) {
    // Set beforehand to show that the waiting panel clears a form left busy by an earlier step;
    // otherwise the nullopt check below would prove nothing.
    model->submittingForm = PanelKind::pin;
    auto wait = keyAnsweringAfter(1);
    ASSERT_FALSE(failureOf(wait));
    EXPECT_EQ(kind(), PanelKind::waitingForKey);
    EXPECT_TRUE(model->isPresented.get());
    EXPECT_EQ(model->operation.get(), Operation::authentication);
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);

    // The wait is over but its panel is still up. The window does not close between steps: the PIN
    // request swaps the panel.
    auto pin = time.start(presenter->askForPIN(std::nullopt));
    EXPECT_EQ(kind(), PanelKind::pin);
    presenter->dismiss();
    time.run();
}

TEST_F(CeremonyStepsTest, TheWaitingPanelsCancelEndsTheWaitAndHidesTheWindow) {
    time.finish(transport->start());
    auto wait = time.start(presenter->waitForWiredWithPanel(transport, Operation::registration));
    // The delay before the panel lies between the 0.1 seconds of the tests that see no panel and
    // the 0.3 seconds used here. Changing it beyond those bounds breaks these tests.
    time.advance(0.3);
    ASSERT_EQ(kind(), PanelKind::waitingForKey);
    ASSERT_TRUE(shown<Panel::WaitingForKey>().onCancel);
    (*shown<Panel::WaitingForKey>().onCancel)();
    time.run();
    EXPECT_TRUE(failedCancelled(wait));
    EXPECT_FALSE(model->isPresented.get());
}

TEST_F(CeremonyStepsTest, CancellingTheCallerEndsTheWaitBeforeThePanel) {
    time.finish(transport->start());
    auto wait = time.start(presenter->waitForWiredWithPanel(transport, Operation::registration));
    time.advance(0.1);
    wait.cancel();
    // Runs well past the delay: the cancelled wait must not bring its panel up afterwards, so the
    // model still holds the processing panel.
    time.advance(1);
    EXPECT_TRUE(failedCancelled(wait));
    EXPECT_EQ(kind(), PanelKind::processing);
}

TEST_F(CeremonyStepsTest, AShutDownTransportEndsTheWaitCancelled) {
    time.finish(transport->start());
    auto wait = time.start(presenter->waitForWiredWithPanel(transport, Operation::registration));
    // No key is plugged in and the clock has not been advanced to the delay, so the shutdown alone
    // ends the wait. It surfaces as a cancellation, not as a key client error.
    time.finish(transport->shutdown());
    EXPECT_TRUE(failedCancelled(wait));
}

// One PIN request: the retries left as reported to the presenter, the PIN it remembers, and the
// panel configuration that must follow.
struct PINRequest {
    std::string label;
    std::optional<std::int64_t> retries;
    std::optional<std::string> remembered;
    Model::PINConfig expected;
    friend void PrintTo(const PINRequest& row, std::ostream* out) { *out << row.label; }
};

class PINRequestTest : public CeremonyStepsTest, public ::testing::WithParamInterface<PINRequest> {};

TEST_P(PINRequestTest, ConfiguresThePINPanel) {
    presenter->setLastEnteredPIN(GetParam().remembered);
    auto pin = time.start(presenter->askForPIN(GetParam().retries));
    EXPECT_EQ(shown<Panel::PIN>().config, GetParam().expected);
    // The panel is never answered, so dismissing it is what lets the task finish, with no PIN as
    // its result.
    presenter->dismiss();
    time.run();
    EXPECT_EQ(pin.result(), std::nullopt);
}

// The remembered PIN is handed to the panel only when no retry count is given. With "2468"
// remembered, a first request carries it in the last field, while a request with 2 retries leaves
// that field empty and shows the incorrect PIN text instead.
INSTANTIATE_TEST_SUITE_P(
    Requests, PINRequestTest,
    ::testing::Values(
        PINRequest{"first", std::nullopt, std::nullopt, {4, std::nullopt, std::nullopt, std::nullopt}},
        PINRequest{"firstAfterAnEarlierAttempt", std::nullopt, "2468", {4, std::nullopt, std::nullopt, "2468"}},
        PINRequest{"twoLeft", 2, "2468", {4, "Incorrect PIN. 2 attempts remaining.", 2, std::nullopt}},
        PINRequest{"oneLeft", 1, std::nullopt, {4, "Incorrect PIN. 1 attempt remaining.", 1, std::nullopt}}),
    testkit::NamedBy<&PINRequest::label>());

TEST_F(CeremonyStepsTest, SubmittingThePINRemembersItAndKeepsTheFormBusy) {
    auto pin = time.start(presenter->askForPIN(std::nullopt));
    shown<Panel::PIN>().onSubmit("1357");
    time.run();
    EXPECT_EQ(pin.result(), "1357");
    EXPECT_EQ(presenter->lastEnteredPIN(), "1357");
    // Submitting leaves the panel and window up with the form marked busy, until a later step
    // replaces them. Cancelling, in the next test, hides the window.
    EXPECT_EQ(model->submittingForm.get(), PanelKind::pin);
    EXPECT_EQ(kind(), PanelKind::pin);
    EXPECT_TRUE(model->isPresented.get());
}

TEST_F(CeremonyStepsTest, CancellingThePINHidesTheWindowAndAnswersNothing) {
    auto pin = time.start(presenter->askForPIN(std::nullopt));
    shown<Panel::PIN>().onCancel();
    time.run();
    EXPECT_EQ(pin.result(), std::nullopt);
    EXPECT_FALSE(model->isPresented.get());
}

TEST_F(CeremonyStepsTest, TheChangeFormRemembersTheCurrentPIN) {
    // changePINPanel only builds the panel around the resume callback. awaitPanel supplies that
    // callback and turns the submitted pair into the task's result.
    auto change = time.start(presenter->awaitPanel<std::pair<std::string, std::string>>(
        [this](FidoUI::Presenter::Resume<std::pair<std::string, std::string>> resume) {
            return presenter->changePINPanel({6, std::nullopt}, std::move(resume));
        }));
    shown<Panel::ChangePIN>().onSubmit("1111", "222222");
    time.run();
    EXPECT_EQ(change.result(), (std::pair<std::string, std::string>{"1111", "222222"}));
    // The current PIN "1111" is what gets remembered here, not the new "222222".
    EXPECT_EQ(presenter->lastEnteredPIN(), "1111");
    EXPECT_EQ(model->submittingForm.get(), PanelKind::changePIN);
}

// The three possible answers are covered in turn: true for retry, which keeps the window up, false
// for the user's dismissal, which hides it, and nullopt when the presenter is dismissed from
// outside.
TEST_F(CeremonyStepsTest, AnErrorPanelOffersRetryOnlyWhenTheTableAllowsIt) {
    auto timeout = time.start(presenter->presentError(KeyClientError(KeyClientError::Kind::timeout)));
    EXPECT_EQ(shown<Panel::Error>().info.title, "Operation Timed Out");
    ASSERT_TRUE(shown<Panel::Error>().onRetry);
    (*shown<Panel::Error>().onRetry)();
    time.run();
    EXPECT_EQ(timeout.result(), true);
    EXPECT_TRUE(model->isPresented.get());

    auto excluded = time.start(presenter->presentError(KeyClientError(KeyClientError::Kind::credentialExcluded)));
    // An error that can't be retried has an empty onRetry, so code must test it before calling it.
    EXPECT_FALSE(shown<Panel::Error>().onRetry);
    shown<Panel::Error>().onDismiss();
    time.run();
    EXPECT_EQ(excluded.result(), false);
    EXPECT_FALSE(model->isPresented.get());

    auto ended = time.start(presenter->presentError(KeyClientError(KeyClientError::Kind::storageFull)));
    presenter->dismiss();
    time.run();
    EXPECT_EQ(ended.result(), std::nullopt);
}

TEST_F(CeremonyStepsTest, TheNoCredentialsPanelNamesTheService) {
    // The presenter takes the name from the model, so it has to be set before the error is
    // presented.
    model->serviceName = "example.com";
    auto shownError = time.start(presenter->presentError(KeyClientError(KeyClientError::Kind::noCredentials)));
    EXPECT_EQ(shown<Panel::Error>().info.message, "No passkeys for example.com exist on this VavaViv.");
    presenter->dismiss();
    time.run();
}

TEST(AttemptsRemainingTextTest, WordsEveryCount) {
    // Only exactly 1 takes the singular. Zero and negative counts are worded as plurals and are
    // not clamped.
    EXPECT_EQ(FidoUI::attemptsRemainingText(1), "1 attempt remaining");
    EXPECT_EQ(FidoUI::attemptsRemainingText(2), "2 attempts remaining");
    EXPECT_EQ(FidoUI::attemptsRemainingText(0), "0 attempts remaining");
    EXPECT_EQ(FidoUI::attemptsRemainingText(-1), "-1 attempts remaining");
}

}  // namespace
