/*
 * Tests a single registration or authentication attempt, below the loop that repeats it. Starting
 * an attempt makes the fake client record a call, which holds the authorization it was given and a
 * producer; the test then plays the key by yielding a finished status or failing the producer, and
 * time.run() lets the attempt react. Some errors go straight back to the caller, others first wait
 * on an error panel, and a timeout can be retried there. Authentication adds a choice when several
 * credentials match, and the last suite checks how those are named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CeremonyFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using platform::fido::AuthenticationResponse;
using platform::fido::KeyClientError;
using platform::fido::PINAnswer;
using platform::fido::RegistrationResponse;
using platform::fido::UserEntity;
using platform::fido::UserVerificationPolicy;
using RegistrationStatus = platform::fido::CeremonyStatus<RegistrationResponse>;
using AuthenticationStatus = platform::fido::CeremonyStatus<std::vector<AuthenticationResponse>>;
using Kind = KeyClientError::Kind;

class AttemptTest : public CeremonyFixture {
protected:
    // Connected while the fixture is being built, which works because the CeremonyFixture base is
    // constructed before this member.
    FidoUI::ActiveSession session = connectKey();
    // The policy is skipped so that tests can recognize it in the client's recorded calls. The
    // context is handed over when an attempt starts, so a test that changes it must do so before
    // that.
    FidoUI::Presenter::AttemptContext context{FidoUI::Presenter::CeremonyTransport::wired, std::nullopt,
                                              UserVerificationPolicy::skipped};

    platform::TaskHandle<RegistrationResponse> registering() {
        return time.start(presenter->performRegistration(session, {}, context));
    }
    platform::TaskHandle<AuthenticationResponse> authenticating() {
        return time.start(presenter->performAuthentication(session, {}, context));
    }
    void failRegistration(std::size_t call, KeyClientError error) {
        // Calls are numbered from 0 and a retry adds another; at() throws if the attempt never
        // made that call.
        client().registrations.at(call).producer.fail(std::move(error));
        time.run();
    }
    void answer(std::vector<AuthenticationResponse> responses) {
        // Answers the latest call, so after a retry the response goes to the new call and not to
        // the one that timed out.
        client().authentications.back().producer.yield(AuthenticationStatus{AuthenticationStatus::Finished{responses}});
        time.run();
    }
    static AuthenticationResponse response(std::uint8_t id, std::optional<std::string> name,
                                           std::optional<std::string> displayName = std::nullopt) {
        return {{id}, UserEntity{{id}, std::move(name), std::move(displayName)}};
    }
};

TEST_F(AttemptTest, ARegistrationReturnsItsResponseAfterEndingEveryWait) {
    auto attempt = registering();
    ASSERT_EQ(client().registrations.size(), 1u);
    EXPECT_EQ(client().registrations[0].authorization.uv, UserVerificationPolicy::skipped);
    // Set by hand to mimic a PIN form still being submitted, so that the final check shows the
    // attempt clearing it.
    model->submittingForm = PanelKind::pin;
    client().registrations[0].producer.yield(RegistrationStatus{RegistrationStatus::Finished{{{9}}}});
    time.run();
    EXPECT_EQ(attempt.result().credentialId, (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);
}

TEST_F(AttemptTest, ThePINProviderAsksOnTheMainThreadWithTheRetriesLeft) {
    context.pinRetries = 3;
    auto attempt = registering();
    // The test takes the client's part here and asks for a PIN in the middle of the ceremony; the
    // 3 set in the context must show up in the prompt.
    auto provide = time.start(client().registrations[0].authorization.providePIN());
    ASSERT_EQ(kind(), PanelKind::pin);
    EXPECT_EQ(shown<Panel::PIN>().config.retries, 3);
    shown<Panel::PIN>().onSubmit("8642");
    time.run();
    EXPECT_EQ(provide.result().kind, PINAnswer::Kind::pin);
    EXPECT_EQ(provide.result().pin, "8642");

    auto again = time.start(client().registrations[0].authorization.providePIN());
    shown<Panel::PIN>().onCancel();
    time.run();
    EXPECT_EQ(again.result().kind, PINAnswer::Kind::cancel);
    // Cancelling the prompt only answers the client. The attempt ends when the client then fails
    // with its cancelled error, which comes out as a cancellation.
    failRegistration(0, KeyClientError(Kind::cancelled));
    EXPECT_TRUE(failedCancelled(attempt));
}

// Between the key's refusal and the next prompt the spent prompt is still on
// screen; what it took now would go nowhere, so it stays locked.
TEST_F(AttemptTest, TheRejectedPINsPromptStaysBusyUntilTheNextPromptReplacesIt) {
    auto attempt = registering();
    auto provide = time.start(client().registrations[0].authorization.providePIN());
    shown<Panel::PIN>().onSubmit("0000");
    time.run();
    EXPECT_EQ(provide.result().pin, "0000");
    failRegistration(0, KeyClientError::pinRejected(7));
    EXPECT_EQ(failedWith(attempt), Kind::pinRejected);
    ASSERT_EQ(kind(), PanelKind::pin);
    // A success clears this field, but a rejected PIN leaves it set, which keeps the old prompt
    // locked.
    EXPECT_EQ(model->submittingForm.get(), PanelKind::pin);

    // Stands in for the prompt of the next pass: it replaces the old panel, shows the new count of
    // 7 and unlocks the form.
    auto next = time.start(presenter->askForPIN(7));
    ASSERT_EQ(kind(), PanelKind::pin);
    EXPECT_EQ(shown<Panel::PIN>().config.retries, 7);
    EXPECT_EQ(model->submittingForm.get(), std::nullopt);
    presenter->dismiss();
    time.run();
    // A dismissed prompt gives no PIN at all, not an empty one.
    EXPECT_EQ(next.result(), std::nullopt);
}

TEST_F(AttemptTest, RetryAfterATimeoutCallsTheSameClientAgainWithoutWaitingForTheKey) {
    auto attempt = registering();
    failRegistration(0, KeyClientError(Kind::timeout));
    ASSERT_EQ(kind(), PanelKind::error);
    // The callback is optional and is dereferenced below, so the test must stop here if it is
    // absent.
    ASSERT_TRUE(shown<Panel::Error>().onRetry);
    // Counted before the retry, so that an equal count afterwards proves that the key was not
    // opened again.
    const auto opens = keys->openAttempts().size();
    (*shown<Panel::Error>().onRetry)();
    time.run();
    ASSERT_EQ(client().registrations.size(), 2u);
    EXPECT_EQ(keys->clients().size(), 1u);
    EXPECT_EQ(keys->openAttempts().size(), opens);
    EXPECT_EQ(client().registrations[1].authorization.uv, UserVerificationPolicy::skipped);
    EXPECT_TRUE(model->isPresented.get());
    client().registrations[1].producer.yield(RegistrationStatus{RegistrationStatus::Finished{{{1}}}});
    time.run();
    EXPECT_EQ(attempt.result().credentialId, (std::vector<std::uint8_t>{1}));
}

struct EndingError {
    std::string label;
    Kind kind;
    bool showsPanel;
    // Read only for rows that show a panel; in the others it has no effect.
    bool offersRetry;
    friend void PrintTo(const EndingError& row, std::ostream* out) { *out << row.label; }
};

class AttemptEndingTest : public AttemptTest, public ::testing::WithParamInterface<EndingError> {};

TEST_P(AttemptEndingTest, EndsWithTheErrorUnchanged) {
    auto attempt = registering();
    failRegistration(0, KeyClientError(GetParam().kind));
    if (GetParam().showsPanel) {
        ASSERT_EQ(kind(), PanelKind::error);
        EXPECT_EQ(shown<Panel::Error>().onRetry.has_value(), GetParam().offersRetry);
        // The error is held back until the user dismisses the panel.
        EXPECT_FALSE(attempt.isFinished());
        shown<Panel::Error>().onDismiss();
        time.run();
    } else {
        EXPECT_NE(kind(), PanelKind::error);
    }
    EXPECT_EQ(failedWith(attempt), GetParam().kind);
    EXPECT_FALSE(presenter->isWaitingForPanel());
    // Still one call: neither passing the error on nor dismissing its panel may start another.
    EXPECT_EQ(client().registrations.size(), 1u);
}

// The first four rows return without a panel because the loop around the attempt deals with them,
// by another pass or a panel of its own. The others are explained to the user here. Only the
// timeout offers a retry, and dismissing it still ends with the timeout.
INSTANTIATE_TEST_SUITE_P(Errors, AttemptEndingTest,
                         ::testing::Values(EndingError{"pinRejected", Kind::pinRejected, false, false},
                                           EndingError{"uvBlocked", Kind::uvBlocked, false, false},
                                           EndingError{"pinNotSet", Kind::pinNotSet, false, false},
                                           EndingError{"keyPulled", Kind::authenticatorNotAvailable, false, false},
                                           EndingError{"pinBlocked", Kind::pinBlocked, true, false},
                                           EndingError{"pinAuthBlocked", Kind::pinAuthBlocked, true, false},
                                           EndingError{"credentialExcluded", Kind::credentialExcluded, true, false},
                                           EndingError{"timeoutDismissed", Kind::timeout, true, true}),
                         testkit::NamedBy<&EndingError::label>());

TEST_F(AttemptTest, OneMatchingCredentialNeedsNoChoice) {
    auto attempt = authenticating();
    answer({response(1, "alice")});
    EXPECT_EQ(attempt.result().credentialId, (std::vector<std::uint8_t>{1}));
    EXPECT_NE(kind(), PanelKind::credentialPicker);
}

TEST_F(AttemptTest, SeveralMatchingCredentialsAreChosenFromInTheKeysOrder) {
    // Set beforehand so that the false at the end shows the choice taking the panel down, not a
    // panel that was never up.
    model->isPresented = true;
    auto attempt = authenticating();
    answer({response(1, "alice"), response(2, "bob", "Bob"), response(3, std::nullopt)});
    const auto& picker = shown<Panel::CredentialPicker>();
    ASSERT_EQ(picker.credentials.size(), 3u);
    EXPECT_EQ(picker.credentials[0].name, "alice");
    EXPECT_EQ(picker.credentials[1].displayName, "Bob");
    EXPECT_EQ(picker.credentials[2].name, "Unknown");
    // The argument is a position counted from 0, so 1 picks the second entry, bob, whose id is
    // {2}.
    picker.onSelect(1);
    time.run();
    EXPECT_EQ(attempt.result().credentialId, (std::vector<std::uint8_t>{2}));
    EXPECT_FALSE(model->isPresented.get());
}

TEST_F(AttemptTest, CancellingThePickerCancelsTheAttempt) {
    auto attempt = authenticating();
    answer({response(1, "alice"), response(2, "bob")});
    shown<Panel::CredentialPicker>().onCancel();
    time.run();
    EXPECT_TRUE(failedCancelled(attempt));
}

TEST_F(AttemptTest, NoMatchingCredentialIsTheNoCredentialsErrorNotAnEmptyPicker) {
    model->serviceName = "example.com";
    auto attempt = authenticating();
    // An empty list is a normal finish for the client; the attempt itself turns it into the
    // noCredentials error and shows it.
    answer({});
    ASSERT_EQ(kind(), PanelKind::error);
    EXPECT_EQ(shown<Panel::Error>().info.title, "No Passkeys Found");
    EXPECT_FALSE(shown<Panel::Error>().onRetry);
    shown<Panel::Error>().onDismiss();
    time.run();
    EXPECT_EQ(failedWith(attempt), Kind::noCredentials);
}

TEST_F(AttemptTest, AnAuthenticationRetriesATimeoutOnTheSameKey) {
    auto attempt = authenticating();
    client().authentications.back().producer.fail(KeyClientError(Kind::timeout));
    time.run();
    (*shown<Panel::Error>().onRetry)();
    time.run();
    ASSERT_EQ(client().authentications.size(), 2u);
    answer({response(4, "alice")});
    EXPECT_EQ(attempt.result().credentialId, (std::vector<std::uint8_t>{4}));
}

struct CredentialCase {
    std::string label;
    std::optional<UserEntity> user;
    std::string name;
    std::optional<std::string> displayName;
    friend void PrintTo(const CredentialCase& row, std::ostream* out) { *out << row.label; }
};

// Needs no ceremony fixture, since credentialOf is called on the class, without a presenter.
class CredentialMappingTest : public ::testing::TestWithParam<CredentialCase> {};

TEST_P(CredentialMappingTest, NamesTheEntry) {
    auto credential = FidoUI::Presenter::credentialOf({{5, 6}, GetParam().user});
    EXPECT_EQ(credential.id, (std::vector<std::uint8_t>{5, 6}));
    EXPECT_EQ(credential.name, GetParam().name);
    EXPECT_EQ(credential.displayName, GetParam().displayName);
}

// A missing name becomes "Unknown" even when a display name exists: displayNameOnly gives
// "Unknown" with "Alice" beside it. A missing display name stays empty and is not filled from the
// name.
INSTANTIATE_TEST_SUITE_P(
    Users, CredentialMappingTest,
    ::testing::Values(CredentialCase{"named", UserEntity{{}, "alice", "Alice"}, "alice", "Alice"},
                      CredentialCase{"noUser", std::nullopt, "Unknown", std::nullopt},
                      CredentialCase{"displayNameOnly", UserEntity{{}, std::nullopt, "Alice"}, "Unknown", "Alice"},
                      CredentialCase{"nameOnly", UserEntity{{}, "alice", std::nullopt}, "alice", std::nullopt}),
    testkit::NamedBy<&CredentialMappingTest::ParamType::label>());

}  // namespace
