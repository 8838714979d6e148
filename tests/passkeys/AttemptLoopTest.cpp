/*
 * Tests the loop that repeats a passkey attempt until it succeeds or fails for good. A test fills
 * outcomes, then drive() starts the ceremony, which runs at once up to its first wait; so the
 * script must be complete before drive() is called. Each pass takes one outcome and records what
 * the loop handed it. When the loop stops at a panel, the test presses one of the panel's
 * callbacks and calls time.run() to let the ceremony go on. A success also waits on a panel, which
 * acknowledgeSuccess() dismisses.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "CeremonyFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using platform::fido::KeyClientError;
using platform::fido::RegistrationResponse;
using platform::fido::UserVerificationPolicy;
using Kind = KeyClientError::Kind;
using Context = FidoUI::Presenter::AttemptContext;

// The loop with attempts scripted by the test: each pass takes the next
// outcome, a response or an error, and the context it was given is kept.
class AttemptLoopTest : public CeremonyFixture {
protected:
    // An empty optional stands for a success and a filled one for the error to throw; one is used
    // up per pass, from the front.
    std::deque<std::optional<FidoUI::Error>> outcomes;
    // Grows by one in each pass, failed ones included, so its size is the number of attempts made.
    std::vector<Context> contexts;
    std::vector<bool> sessionsHadPin;

    // Each test starts with a key connected; one that needs a different key or none has to unplug
    // this one first.
    void SetUp() override { connectKey(); }

    platform::TaskHandle<RegistrationResponse> drive() {
        // A PIN is put in place up front so that the later checks for an empty lastEnteredPIN
        // prove that the ceremony cleared it.
        presenter->setLastEnteredPIN(std::string("1234"));
        // The lambda is a coroutine that reaches the fixture through its closure, so the closure
        // has to outlive every pass it starts. Session and context are taken by value and so live
        // in the coroutine's own frame.
        FidoUI::Presenter::Attempt<RegistrationResponse> attempt =
            [this](FidoUI::ActiveSession session, Context context) -> platform::Task<RegistrationResponse> {
            contexts.push_back(context);
            sessionsHadPin.push_back(session.hasPin);
            // Guards front(), which is undefined on an empty deque, and makes an unexpected extra
            // pass fail with an error of its own.
            if (outcomes.empty()) throw std::logic_error("no outcome scripted for this pass");
            auto outcome = outcomes.front();
            outcomes.pop_front();
            if (outcome) throw *outcome;
            co_return RegistrationResponse{{7}};
        };
        return time.start(
            presenter->driveCeremony(transport, Model::Operation::authentication, "example.com", std::move(attempt)));
    }
    static FidoUI::Error keyError(KeyClientError error) { return FidoUI::Error::webAuthn(std::move(error)); }

    // The model as a failed ceremony leaves it.
    void expectNeutral() {
        EXPECT_FALSE(model->isPresented.get());
        EXPECT_EQ(kind(), PanelKind::processing);
        // drive() asks for authentication and "example.com", so registration and an empty name
        // here show a real reset and not values left untouched.
        EXPECT_EQ(model->operation.get(), Model::Operation::registration);
        EXPECT_EQ(model->serviceName.get(), "");
        EXPECT_EQ(model->submittingForm.get(), std::nullopt);
        EXPECT_EQ(presenter->lastEnteredPIN(), std::nullopt);
        EXPECT_FALSE(presenter->isWaitingForPanel());
    }
    void acknowledgeSuccess() {
        // A failed ASSERT leaves only this helper, not the calling test, which is why several
        // callers go on to assert that the ceremony has finished.
        ASSERT_EQ(kind(), PanelKind::success);
        shown<Model::Panel::Success>().onDismiss();
        time.run();
    }
};

TEST_F(AttemptLoopTest, ASuccessShowsTheSuccessPanelThenReturnsAndForgetsThePIN) {
    outcomes = {std::nullopt};
    auto ceremony = drive();
    EXPECT_EQ(model->serviceName.get(), "example.com");
    EXPECT_EQ(model->operation.get(), Model::Operation::authentication);
    // The response is already there, but the ceremony holds it back until the success panel is
    // dismissed.
    EXPECT_FALSE(ceremony.isFinished());
    EXPECT_TRUE(shown<Model::Panel::Success>().wasWired);
    EXPECT_EQ(shown<Model::Panel::Success>().operation, Model::Operation::authentication);
    acknowledgeSuccess();
    EXPECT_EQ(ceremony.result().credentialId, (std::vector<std::uint8_t>{7}));
    EXPECT_FALSE(model->isPresented.get());
    EXPECT_EQ(presenter->lastEnteredPIN(), std::nullopt);
    // The success panel stays in the model until the next ceremony.
    EXPECT_EQ(kind(), PanelKind::success);
}

TEST_F(AttemptLoopTest, CancellingOnTheSuccessPanelStillReturnsTheResponse) {
    outcomes = {std::nullopt};
    auto ceremony = drive();
    // Dismissing a retry panel cancels the ceremony, but here the attempt has already succeeded,
    // so its response is still returned.
    presenter->dismiss();
    time.run();
    EXPECT_EQ(ceremony.result().credentialId, (std::vector<std::uint8_t>{7}));
}

TEST_F(AttemptLoopTest, AWrongPINIsAskedForAgainWithTheRetriesLeftAndNoLimitOfItsOwn) {
    // Each count reaches the pass after the refusal: the four passes see none, 7, 6 and 5. The
    // loop shows no panel between them, so all four run within drive().
    outcomes = {keyError(KeyClientError::pinRejected(7)), keyError(KeyClientError::pinRejected(6)),
                keyError(KeyClientError::pinRejected(5)), std::nullopt};
    auto ceremony = drive();
    acknowledgeSuccess();
    ASSERT_TRUE(ceremony.isFinished());
    ASSERT_EQ(contexts.size(), 4u);
    EXPECT_EQ(contexts[0].pinRetries, std::nullopt);
    EXPECT_EQ(contexts[1].pinRetries, 7);
    EXPECT_EQ(contexts[3].pinRetries, 5);
    for (const auto& context : contexts) EXPECT_EQ(context.uvPolicy, UserVerificationPolicy::preferred);
}

struct FingerprintCase {
    std::string label;
    // Which button of the fingerprint retry panel the user presses.
    std::string press;
    // Preferred lets the next pass use the sensor again, while skipped goes with the choice of the
    // PIN.
    std::optional<UserVerificationPolicy> nextPolicy;  // none: the ceremony ends cancelled
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// FingerprintCase.
void PrintTo(const FingerprintCase& c, std::ostream* os) { *os << c.label; }

class AttemptLoopFingerprintRetry : public AttemptLoopTest, public ::testing::WithParamInterface<FingerprintCase> {};

TEST_P(AttemptLoopFingerprintRetry, TheAnswerSetsThePolicyOfTheNextPasses) {
    const auto& c = GetParam();
    outcomes = {keyError(KeyClientError::uvRejected(2)), std::nullopt};
    auto ceremony = drive();
    ASSERT_EQ(kind(), PanelKind::fingerprintRetry);
    const auto& retry = shown<Model::Panel::FingerprintRetry>();
    EXPECT_EQ(retry.retries, 2);
    if (c.press == "retry") retry.onRetryUV();
    if (c.press == "pin") retry.onUsePIN();
    if (c.press == "cancel") retry.onCancel();
    // No button is pressed; the panel is dismissed from outside, which must count as a cancel.
    if (c.press == "none") presenter->dismiss();
    time.run();
    // A cancelled ceremony has no success panel to acknowledge and leaves the second scripted
    // outcome unused.
    if (!c.nextPolicy) {
        EXPECT_TRUE(failedCancelled(ceremony));
        expectNeutral();
        return;
    }
    acknowledgeSuccess();
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[1].uvPolicy, *c.nextPolicy);
}

INSTANTIATE_TEST_SUITE_P(Answers, AttemptLoopFingerprintRetry,
                         ::testing::Values(FingerprintCase{"retry", "retry", UserVerificationPolicy::preferred},
                                           FingerprintCase{"use_PIN", "pin", UserVerificationPolicy::skipped},
                                           FingerprintCase{"cancel", "cancel", std::nullopt},
                                           FingerprintCase{"no_answer", "none", std::nullopt}),
                         testkit::NamedBy<&FingerprintCase::label>());

TEST_F(AttemptLoopTest, UsePINStaysChosenUntilALaterRetryPanelChoosesTheFingerprint) {
    outcomes = {keyError(KeyClientError::uvRejected(2)), keyError(KeyClientError(Kind::timeout)), std::nullopt};
    // The timeout ends it: the policy is what the second pass was given.
    auto ceremony = drive();
    // The first pass ran with the starting policy; this answer makes the second one skip the
    // fingerprint. The loop then ends on the timeout without showing a panel for it.
    shown<Model::Panel::FingerprintRetry>().onUsePIN();
    time.run();
    EXPECT_EQ(failedWith(ceremony), Kind::timeout);
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[1].uvPolicy, UserVerificationPolicy::skipped);
}

TEST_F(AttemptLoopTest, ABlockedSensorOnAKeyWithAPINOffersThePIN) {
    outcomes = {keyError(KeyClientError(Kind::uvBlocked)), std::nullopt};
    auto ceremony = drive();
    // Unlike a rejected fingerprint, a blocked sensor leads to the locked panel, from which the
    // PIN carries the ceremony on.
    ASSERT_EQ(kind(), PanelKind::fingerprintLocked);
    shown<Model::Panel::FingerprintLocked>().onUsePIN();
    time.run();
    acknowledgeSuccess();
    ASSERT_TRUE(ceremony.isFinished());
    EXPECT_EQ(contexts.at(1).uvPolicy, UserVerificationPolicy::skipped);
}

TEST_F(AttemptLoopTest, ABlockedSensorOnAKeyWithoutAPINEndsAfterTheErrorPanel) {
    keys->unplug();
    // Lets the removal be noticed before another key arrives, so that the ceremony cannot go on
    // with the old session.
    time.run();
    auto info = testkit::FakeKeyClient::keyWithPIN();
    // The option stays present but false: the key supports a PIN and has none set.
    info.info.options["clientPin"] = false;
    keys->plugIn(info);
    time.run();
    outcomes = {keyError(KeyClientError(Kind::uvBlocked))};
    auto ceremony = drive();
    // The controller finds the new key on its next look.
    time.advance(1.0);
    ASSERT_EQ(kind(), PanelKind::error);
    EXPECT_EQ(shown<Model::Panel::Error>().info, FidoUI::ErrorInfo::uvBlocked());
    EXPECT_FALSE(shown<Model::Panel::Error>().onRetry);
    // Confirms that the attempt ran on the replacement key, since the key from SetUp has a PIN.
    EXPECT_FALSE(sessionsHadPin.at(0));
    shown<Model::Panel::Error>().onDismiss();
    time.run();
    // Dismissing the error panel passes on the original error, not a cancellation.
    EXPECT_EQ(failedWith(ceremony), Kind::uvBlocked);
    expectNeutral();
}

TEST_F(AttemptLoopTest, APulledKeyIsWaitedForAndTheCeremonyGoesOnWithItsState) {
    outcomes = {keyError(KeyClientError::pinRejected(4)), keyError(KeyClientError(Kind::authenticatorNotAvailable)),
                std::nullopt};
    // The key goes away before the second pass looks for it.
    keys->unplug();
    time.run();
    auto ceremony = drive();
    // No key is connected when the ceremony starts, so it shows the waiting panel before any
    // attempt is made.
    time.advance(1.0);
    EXPECT_EQ(kind(), PanelKind::waitingForKey);
    keys->plugIn(testkit::FakeKeyClient::keyWithPIN());
    time.advance(1.0);
    time.run();
    acknowledgeSuccess();
    ASSERT_TRUE(ceremony.isFinished());
    ASSERT_EQ(contexts.size(), 3u);
    // The second pass was given 4 after the rejected PIN, then lost the key. The third still gets
    // 4, so waiting for a key does not reset the context.
    EXPECT_EQ(contexts[2].pinRetries, 4);
}

struct EndingCase {
    std::string label;
    FidoUI::Error error;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.label; }

class AttemptLoopEnding : public AttemptLoopTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AttemptLoopEnding, EndsWithTheErrorUnchangedAndTheModelNeutral) {
    outcomes = {GetParam().error};
    auto ceremony = drive();
    auto failure = failureOf(ceremony);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->isCancelled(), GetParam().error.isCancelled());
    // A plain cancellation may carry no client error, so the kind is compared only where there is
    // one.
    if (GetParam().error.clientError()) {
        EXPECT_EQ(failure->clientError()->kind(), GetParam().error.clientError()->kind());
    }
    EXPECT_EQ(contexts.size(), 1u);
    expectNeutral();
    // The transport was shut down: waiting for the key now fails.
    EXPECT_TRUE(
        failedCancelled(time.start(presenter->waitForWiredWithPanel(transport, Model::Operation::registration))));
}

// These outcomes stop the loop after a single pass and without a panel. Rejected PINs and
// fingerprints, a blocked sensor, a missing PIN and a pulled key are absent because the loop
// reacts to them, as the other tests show.
INSTANTIATE_TEST_SUITE_P(
    Errors, AttemptLoopEnding,
    ::testing::Values(EndingCase{"cancelled", FidoUI::Error::cancelled()},
                      EndingCase{"timeout", FidoUI::Error::webAuthn(KeyClientError(Kind::timeout))},
                      EndingCase{"pinBlocked", FidoUI::Error::webAuthn(KeyClientError(Kind::pinBlocked))},
                      EndingCase{"credentialExcluded",
                                 FidoUI::Error::webAuthn(KeyClientError(Kind::credentialExcluded))},
                      EndingCase{"noCredentials", FidoUI::Error::webAuthn(KeyClientError(Kind::noCredentials))},
                      EndingCase{"ctapError", FidoUI::Error::webAuthn(KeyClientError::ctapError(0x7f))}),
    testkit::NamedBy<&EndingCase::label>());

TEST_F(AttemptLoopTest, AKeyWithoutAPINGetsOneThroughTheCreatePINFlowBeforeTheNextAttempt) {
    outcomes = {keyError(KeyClientError(Kind::pinNotSet)), std::nullopt};
    auto ceremony = drive();
    ASSERT_EQ(kind(), PanelKind::createPIN);
    // Submitting sets the PIN on the key itself, which the last session call confirms below; the
    // loop goes on only after the PIN-created panel is continued.
    shown<Model::Panel::CreatePIN>().onSubmit("246810");
    time.run();
    ASSERT_EQ(kind(), PanelKind::pinCreated);
    shown<Model::Panel::PINCreated>().onContinue();
    time.run();
    acknowledgeSuccess();
    ASSERT_TRUE(ceremony.isFinished());
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[1].uvPolicy, UserVerificationPolicy::preferred);
    ASSERT_FALSE(keys->sessionCalls().empty());
    EXPECT_EQ(keys->sessionCalls().back().operation, "setPIN");
}

TEST_F(AttemptLoopTest, ACancelledCreatePINFlowEndsTheCeremonyCancelled) {
    // Only one outcome is scripted, so a second pass after the cancel would surface as the
    // logic_error and not as a cancellation.
    outcomes = {keyError(KeyClientError(Kind::pinNotSet))};
    auto ceremony = drive();
    ASSERT_EQ(kind(), PanelKind::createPIN);
    shown<Model::Panel::CreatePIN>().onCancel();
    time.run();
    EXPECT_TRUE(failedCancelled(ceremony));
    expectNeutral();
}

TEST_F(AttemptLoopTest, CancellingTheTaskEndsAPanelWaitAndTheCeremony) {
    outcomes = {keyError(KeyClientError::uvRejected(1))};
    auto ceremony = drive();
    ASSERT_EQ(kind(), PanelKind::fingerprintRetry);
    // Cancels the task itself while it waits on the panel; no callback is pressed, yet the wait
    // must end and the model be reset.
    ceremony.cancel();
    time.run();
    EXPECT_TRUE(failedCancelled(ceremony));
    expectNeutral();
}

}  // namespace
