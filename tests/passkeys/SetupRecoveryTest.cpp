/*
 * Covers what PIN setup does when the key refuses or disappears. A table first checks the
 * classifier, which sorts a failure into reconnect, retry with a message, or fatal with a client
 * error. The fixture then runs the whole create and change flows against a fake key that can be
 * told to fail. A submitted form goes to the key, and the outcome decides whether the form returns
 * with a message, an error panel appears, or the flow ends. Tests act through the callbacks of the
 * shown panel and look at the task's failure at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include <OrvexSDKKit/platform/fido/KeySessionError.h>

#include "CeremonyFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using platform::fido::KeyClientError;
using platform::fido::KeySessionError;
using Presenter = FidoUI::Presenter;
using Outcome = Presenter::SetupOutcome;
using Transport = Presenter::CeremonyTransport;

// Which fields count depends on kind: a retry row checks message, a fatal row checks error and, if
// it is not empty, message, and a reconnect row checks nothing further.
struct Refusal {
    std::string label;
    std::exception_ptr failure;
    Outcome::Kind kind;
    std::string message;
    std::optional<KeyClientError::Kind> error;
    friend void PrintTo(const Refusal& row, std::ostream* out) { *out << row.label; }
};

// Wraps a status byte as the exception a key session raises for it, ready for the classifier or
// for the fake key to throw.
std::exception_ptr ctap(std::uint8_t status) { return std::make_exception_ptr(KeySessionError::ctap(status)); }

class SetupClassificationTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(SetupClassificationTest, ClassifiesTheKeysRefusal) {
    // The 6 stands for the minimum PIN length known to the caller. A retry has to hand it back,
    // because the form shown again needs it.
    const auto outcome = Presenter::classifySetupError(GetParam().failure, 6);
    EXPECT_EQ(outcome.kind, GetParam().kind);
    if (outcome.kind == Outcome::Kind::retry) {
        EXPECT_EQ(outcome.message, GetParam().message);
        EXPECT_EQ(outcome.minPINLength, 6);
    }
    if (outcome.kind == Outcome::Kind::fatal) {
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind(), GetParam().error);
        // An empty message in a fatal row means that the wording is not checked, as for the two
        // blocked statuses.
        if (!GetParam().message.empty()) {
            EXPECT_EQ(outcome.error->message(), GetParam().message);
        }
    }
}

const auto retry = Outcome::Kind::retry;
const auto fatal = Outcome::Kind::fatal;

// Statuses with a remedy of their own get their own text. Others, such as 0x35 or a transport
// failure, fall back to the general retry message, while a closed connection asks for a reconnect.
// An exception that is no key session error is fatal, and its text is appended: "odd" becomes
// "Setup failed: odd".
INSTANTIATE_TEST_SUITE_P(
    Refusals, SetupClassificationTest,
    ::testing::Values(Refusal{"connectionBroke",
                              std::make_exception_ptr(KeySessionError(KeySessionError::Kind::connectionClosed, "gone")),
                              Outcome::Kind::reconnect, "", std::nullopt},
                      Refusal{"pinInvalid", ctap(0x31), retry, "The current PIN is incorrect.", std::nullopt},
                      Refusal{"pinBlocked", ctap(0x32), fatal, "", KeyClientError::Kind::pinBlocked},
                      Refusal{"pinAuthInvalid", ctap(0x33), retry, "Session expired. Please try again.", std::nullopt},
                      Refusal{"pinTokenExpired", ctap(0x38), retry, "Session expired. Please try again.", std::nullopt},
                      Refusal{"pinAuthBlocked", ctap(0x34), fatal, "", KeyClientError::Kind::pinAuthBlocked},
                      Refusal{"policyViolation", ctap(0x37), retry,
                              "The PIN doesn't meet your VavaViv's complexity requirements. Try a stronger PIN.",
                              std::nullopt},
                      Refusal{"pinNotSet", ctap(0x35), retry, "Failed. Please try again.", std::nullopt},
                      Refusal{"transport",
                              std::make_exception_ptr(KeySessionError(KeySessionError::Kind::transport, "noise")),
                              retry, "Failed. Please try again.", std::nullopt},
                      Refusal{"anotherFailure", std::make_exception_ptr(std::runtime_error("odd")), fatal,
                              "Setup failed: odd", KeyClientError::Kind::internalError}),
    testkit::NamedBy<&Refusal::label>());

class SetupRecoveryTest : public CeremonyFixture {
protected:
    // The 8 is the key's minimum PIN length, which the forms show once the key has refused a PIN.
    void SetUp() override { connectKey(testkit::FakeKeyClient::keyWithPIN(8)); }

    // Fetches the panel anew on each call, because a refusal publishes a new form with new
    // callbacks. The create form must be on screen.
    void submitNew(const std::string& pin) {
        shown<Panel::CreatePIN>().onSubmit(pin);
        time.run();
    }
    void submitChange(const std::string& current, const std::string& next) {
        shown<Panel::ChangePIN>().onSubmit(current, next);
        time.run();
    }
};

// The form opens with a minimum of 4, so "1234" can be submitted. After the refusal it returns
// with the key's own minimum of 8, the message, and no submission mark, so the user can type
// again.
TEST_F(SetupRecoveryTest, ThePolicyRefusalBringsTheFormBackWithTheKeysMinimum) {
    auto flow = time.start(presenter->runCreatePINFlow(transport, Transport::wired));
    EXPECT_EQ(shown<Panel::CreatePIN>().config, (Model::CreatePINConfig{4, std::nullopt}));
    keys->failPINCalls(ctap(0x37));
    submitNew("1234");
    EXPECT_EQ(shown<Panel::CreatePIN>().config,
              (Model::CreatePINConfig{
                  8, "The PIN doesn't meet your VavaViv's complexity requirements. Try a stronger PIN."}));
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);

    // From here the key accepts PIN calls again, and the same flow carries on from the form it
    // brought back.
    keys->failPINCalls(nullptr);
    submitNew("12345678");
    EXPECT_EQ(kind(), PanelKind::pinCreated);
    EXPECT_EQ(presenter->lastEnteredPIN(), "12345678");
    shown<Panel::PINCreated>().onContinue();
    time.run();
    EXPECT_FALSE(failureOf(flow));
    EXPECT_TRUE(model->isPresented.get());
    EXPECT_EQ(keys->sessionCalls().back().operation, "setPIN");
    EXPECT_EQ(keys->sessionCalls().back().pins, (std::vector<std::string>{"12345678"}));
}

// Losing the connection is not a failure of the flow: the task ends normally and shows no error,
// so that the caller can wait for the key again. The create form stays on screen meanwhile.
TEST_F(SetupRecoveryTest, AKeyPulledDuringTheCallEndsTheFlowForAReconnect) {
    auto flow = time.start(presenter->runCreatePINFlow(transport, Transport::wired));
    keys->failPINCalls(std::make_exception_ptr(KeySessionError(KeySessionError::Kind::connectionClosed, "gone")));
    submitNew("1234");
    EXPECT_FALSE(failureOf(flow));
    EXPECT_EQ(kind(), PanelKind::createPIN);  // nothing new shown
}

TEST_F(SetupRecoveryTest, AWrongCurrentPINAsksAgainUntilTheKeyLocks) {
    auto flow = time.start(presenter->runChangePINFlow(transport, Transport::wired));
    keys->failPINCalls(ctap(0x31));
    // Five refusals in a row show that the flow keeps no limit of its own; it asks again until the
    // key reports itself blocked.
    for (int pass = 0; pass < 5; ++pass) {
        submitChange("0000", "24682468");
        EXPECT_EQ(shown<Panel::ChangePIN>().config, (Model::ChangePINConfig{8, "The current PIN is incorrect."}));
    }
    keys->failPINCalls(ctap(0x32));
    submitChange("0000", "24682468");
    // A fatal refusal is shown first, without a retry action. The task fails with the same error
    // only after the panel is dismissed.
    ASSERT_EQ(kind(), PanelKind::error);
    EXPECT_EQ(shown<Panel::Error>().info.title, "VavaViv Locked");
    EXPECT_FALSE(shown<Panel::Error>().onRetry);
    shown<Panel::Error>().onDismiss();
    time.run();
    EXPECT_EQ(failedWith(flow), KeyClientError::Kind::pinBlocked);
}

// By the time the confirmation shows, the key has taken the new PIN, so ending that wait early
// must not turn the change into a failure.
TEST_F(SetupRecoveryTest, AfterAChangeTheNextPINPromptStartsWithTheNewPIN) {
    auto flow = time.start(presenter->runChangePINFlow(transport, Transport::wired));
    submitChange("1111", "22222222");
    EXPECT_EQ(kind(), PanelKind::pinChanged);
    EXPECT_EQ(presenter->lastEnteredPIN(), "22222222");
    flow.cancel();  // the confirmation's wait ends early: the flow still succeeds
    time.run();
    EXPECT_FALSE(failureOf(flow));

    // The presenter remembers the PIN that was accepted last and fills it into the next prompt, so
    // the user need not type it again. The dismiss below only ends this extra wait.
    auto prompt = time.start(presenter->askForPIN(std::nullopt));
    EXPECT_EQ(shown<Panel::PIN>().config.initialPIN, "22222222");
    presenter->dismiss();
    time.run();
}

// Cancelling differs from losing the key: the task fails as cancelled and the window is hidden.
TEST_F(SetupRecoveryTest, CancellingTheFormCancelsTheFlow) {
    auto flow = time.start(presenter->runCreatePINFlow(transport, Transport::wired));
    shown<Panel::CreatePIN>().onCancel();
    time.run();
    EXPECT_TRUE(failedCancelled(flow));
    EXPECT_FALSE(model->isPresented.get());
}

// The form still appears over NFC, and the error comes only once a PIN is submitted. The panel
// shows a general title, while the task's failure carries the exact reason.
TEST_F(SetupRecoveryTest, NFCEndsWithTheInternalErrorAfterItsPanel) {
    auto flow = time.start(presenter->runCreatePINFlow(transport, Transport::nfc));
    submitNew("1234");
    ASSERT_EQ(kind(), PanelKind::error);
    EXPECT_EQ(shown<Panel::Error>().info.title, "Internal Error");
    shown<Panel::Error>().onDismiss();
    time.run();
    auto failure = failureOf(flow);
    ASSERT_TRUE(failure && failure->clientError());
    EXPECT_EQ(failure->clientError()->message(), "NFC unavailable on macOS");
}

// SetUp has already connected a key, so it is taken away first and the clock runs to let the
// removal register. The submitted PIN then waits under a busy form, and plugging in a key
// completes the setup without asking for it again.
TEST_F(SetupRecoveryTest, WithoutAKeyTheSubmittedFormStaysBusyUntilOneIsPluggedIn) {
    keys->unplug();
    time.run();
    auto flow = time.start(presenter->runCreatePINFlow(transport, Transport::wired));
    submitNew("1234");
    time.advance(2);
    EXPECT_EQ(kind(), PanelKind::createPIN);
    EXPECT_EQ(model->submittingForm.get(), PanelKind::createPIN);
    EXPECT_FALSE(flow.isFinished());
    keys->plugIn(testkit::FakeKeyClient::keyWithPIN());
    // Half a second of virtual time is enough for the waiting flow to notice the new key and set
    // the PIN.
    time.advance(0.5);
    EXPECT_EQ(kind(), PanelKind::pinCreated);
    shown<Panel::PINCreated>().onContinue();
    time.run();
    EXPECT_FALSE(failureOf(flow));
}

}  // namespace
