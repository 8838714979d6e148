/*
 * Runs whole registrations and authentications through the transport controller against a software
 * key, and checks the responses, the errors and what the key itself recorded. Each test first
 * configures a key with useKey, then runs a ceremony whose outcome holds either a result or an
 * error, along with the statuses seen on the way. Callbacks given to a ceremony act in the middle
 * of it, for example to cancel or to unplug the key. The pinRequests counter adds up over all
 * ceremonies of a test and shows whether the user was asked for the PIN.
 */
#include <gtest/gtest.h>

#include "SoftKeyCeremonyFixture.h"

namespace {

using namespace passkeystest;
using TransportControllerSoftKeyTest = SoftKeyCeremonyTest;

TEST_F(TransportControllerSoftKeyTest, RegistersAndAuthenticatesWithoutAPin) {
    useKey(withPin(std::nullopt));
    EXPECT_FALSE(session().hasPin);
    auto registered = register_(pinAnswering("unused"), registration());
    ASSERT_FALSE(registered.error) << registered.error->what();
    ASSERT_TRUE(registered.result);
    // A PIN callback was supplied, but a key without a PIN must never lead to it being called.
    EXPECT_EQ(pinRequests, 0);
    expectVerifiedRegistration(*registered.result);
    EXPECT_EQ(registered.result->credentialId, key->credentials().at(0).id);
    EXPECT_EQ(registered.result->transports, std::vector<std::string>{"usb"});

    auto authenticated = authenticate(pinAnswering("unused"));
    ASSERT_FALSE(authenticated.error) << authenticated.error->what();
    ASSERT_EQ(authenticated.result->size(), 1u);
    const auto& response = authenticated.result->front();
    EXPECT_EQ(response.credentialId, registered.result->credentialId);
    ASSERT_TRUE(response.user);
    EXPECT_EQ(response.user->id, (Bytes{9, 9, 9}));
    // The assertion is checked against the registration's result, so this also proves that both
    // ceremonies used the same key pair.
    EXPECT_EQ(verifyAssertion(response, *registered.result), FIDO_OK);
}

TEST_F(TransportControllerSoftKeyTest, AKeyWithAPinAsksForItAndVerifiesTheUser) {
    useKey(withPin("123456"));
    EXPECT_TRUE(session().hasPin);
    auto registered = register_(pinAnswering("123456"), registration());
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(pinRequests, 1);
    expectVerifiedRegistration(*registered.result);
    // Authenticator data starts with a 32-byte hash of the relying party ID, so index 32 is the
    // flags byte.
    EXPECT_EQ(registered.result->authenticatorData.at(32) & 0x04, 0x04);  // user verified

    auto authenticated = authenticate(pinAnswering("123456"));
    ASSERT_FALSE(authenticated.error) << authenticated.error->what();
    // One prompt for each ceremony, 1 + 1 = 2: the PIN given for the registration is not reused
    // for the authentication.
    EXPECT_EQ(pinRequests, 2);
    // 0x05 joins user present (0x01) and user verified (0x04). Comparing with the whole mask
    // demands both bits; presence alone would give 0x01 and fail.
    EXPECT_EQ(authenticated.result->front().authenticatorData.at(32) & 0x05, 0x05);
    EXPECT_EQ(verifyAssertion(authenticated.result->front(), *registered.result), FIDO_OK);
}

TEST_F(TransportControllerSoftKeyTest, AWrongPinIsRejectedWithTheRetriesLeft) {
    useKey(withPin("123456"));
    auto registered = register_(pinAnswering("000000"), registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::pinRejected);
    // CTAP keys start with eight PIN tries, so a single wrong one leaves 7.
    EXPECT_EQ(registered.error->retriesRemaining(), 7);
    EXPECT_TRUE(key->credentials().empty());
    // The session stays usable for the next try.
    auto again = register_(pinAnswering("123456"), registration());
    EXPECT_FALSE(again.error);
}

TEST_F(TransportControllerSoftKeyTest, ACancelledPinPromptEndsTheCeremonyAsCancelled) {
    useKey(withPin("123456"));
    // The callback declines instead of answering, so no PIN is there to be rejected and the error
    // kind is cancelled, not pinRejected.
    CeremonyAuthorization declining{[] { return decline(); }, UserVerificationPolicy::preferred};
    auto registered = register_(declining, registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::cancelled);
}

TEST_F(TransportControllerSoftKeyTest, CancelDuringTheTouchWaitEndsTheCeremonyAsCancelled) {
    useKey(withPin(std::nullopt));
    // Nobody ever touches the key, so the registration can end only through the cancel started in
    // the callback below.
    key->setTouch(softkey::Touch::never());
    auto registered = register_(pinAnswering("unused"), registration(), [](const auto& status) {
        // The callback is an ordinary function and cannot await, so the cancel runs as a task of
        // its own while the ceremony is still waiting.
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUser>(&status.value))
            platform::spawn(run(waiting->cancel));
    });
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::cancelled);
    // Only the touch wait was reported: a cancelled ceremony yields no finished status.
    EXPECT_EQ(registered.statuses, std::vector<std::string>{"touch"});
    // The key must have left its wait as well; otherwise the ceremony would have ended on the host
    // side only.
    EXPECT_FALSE(key->isWaitingForUser());
    EXPECT_TRUE(key->credentials().empty());
}

TEST_F(TransportControllerSoftKeyTest, AKeyPulledDuringTheTouchWaitIsNotAvailableAndIsWithdrawn) {
    useKey(withPin(std::nullopt));
    key->setTouch(softkey::Touch::never());
    // Unplugging from inside the status callback places the loss exactly in the touch wait.
    auto registered = register_(pinAnswering("unused"), registration(), [this](const auto& status) {
        if (std::holds_alternative<CeremonyStatus<RegistrationResponse>::WaitingForUser>(status.value))
            devices->unplug();
    });
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::authenticatorNotAvailable);
    // The ceremony's error may arrive before the controller has withdrawn the session, so this
    // polls. currentSession() is a task: each round spawns one, lets the loop go idle, and
    // succeeds once the task has finished with an empty session.
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            auto current = platform::spawn(controller->currentSession());
            platform::RunLoop::main().runUntilIdle();
            return current.isFinished() && !current.result();
        },
        20));
    // Plugged in again, the key is published anew and works.
    key->setTouch(softkey::Touch::immediately());
    key->plug();
    auto again = register_(pinAnswering("unused"), registration());
    EXPECT_FALSE(again.error);
}

TEST_F(TransportControllerSoftKeyTest, AKeyThatAnswersAnErrorFailsTheCeremonyWithIt) {
    useKey(withPin(std::nullopt));
    // Tied to makeCredential, so other commands the registration may send first are still answered
    // normally.
    key->answerNextWith(softkey::status::keyStoreFull, softkey::command::makeCredential);
    auto registered = register_(pinAnswering("unused"), registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::storageFull);
    // No command is named here, and 0x7F has no error kind of its own: it comes back as ctapError
    // with the raw byte in ctapStatus, while the full key store above was translated to
    // storageFull.
    key->answerNextWith(0x7F);
    auto authenticated = authenticate(pinAnswering("unused"));
    ASSERT_TRUE(authenticated.error);
    EXPECT_EQ(authenticated.error->kind(), KeyClientError::Kind::ctapError);
    EXPECT_EQ(authenticated.error->ctapStatus(), 0x7F);
}

TEST_F(TransportControllerSoftKeyTest, ARelyingPartyOutsideTheOriginIsRefusedBeforeTheKeyIsAsked) {
    useKey(withPin(std::nullopt));
    // Getting the session first puts the commands needed to open it into the baseline, so the
    // later comparison sees only what the registrations send.
    session();
    const auto before = key->commandsSeen().size();
    // An unrelated domain, a bare top-level domain, and a name under example.com that still does
    // not fit the origin.
    for (const char* rpId : {"other.org", "com", "ogin.example.com"}) {
        auto registered = register_(pinAnswering("unused"), registration(rpId));
        ASSERT_TRUE(registered.error) << rpId;
        EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::invalidRequest) << rpId;
    }
    // An equal count shows that the refusals came from a check on the host, with nothing sent to
    // the key.
    EXPECT_EQ(key->commandsSeen().size(), before);
}

TEST_F(TransportControllerSoftKeyTest, TheKeysFingerprintVerifiesTheUserWithoutAPin) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    // The delay makes the wait for the finger last, so its status and PIN offer can be observed
    // before the key answers.
    key->setTouch(softkey::Touch::afterDelay(std::chrono::milliseconds(150)));
    bool offeredPIN = false;
    auto registered = register_(pinAnswering("123456"), registration(), [&](const auto& status) {
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUserVerification>(
                &status.value))
            offeredPIN = waiting->usePIN.has_value();
    });
    ASSERT_FALSE(registered.error) << registered.error->what();
    // No touch status follows the fingerprint: the finger also counts as the user's presence,
    // which the 0x05 flags below confirm.
    EXPECT_EQ(registered.statuses, (std::vector<std::string>{"fingerprint", "finished"}));
    EXPECT_TRUE(offeredPIN);
    EXPECT_EQ(pinRequests, 0);
    EXPECT_EQ(registered.result->authenticatorData.at(32) & 0x05, 0x05);
    expectVerifiedRegistration(*registered.result);
}

TEST_F(TransportControllerSoftKeyTest, AMismatchedFingerprintIsRejectedWithTheRetriesLeft) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    key->setFingerprint(softkey::Fingerprint::mismatch);
    auto registered = register_(pinAnswering("123456"), registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::uvRejected);
    // These are the sensor's own tries, reported with uvRejected; they are separate from the PIN's
    // retries.
    EXPECT_EQ(registered.error->retriesRemaining(), 2);
}

TEST_F(TransportControllerSoftKeyTest, TheUserCanSwitchFromTheSensorToThePin) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    // The sensor wait must not end by itself, or the registration could finish before the switch
    // to the PIN.
    key->setTouch(softkey::Touch::never());
    // The key is touched once the PIN is given, for the registration that follows.
    CeremonyAuthorization authorization{[this] {
                                            ++pinRequests;
                                            key->setTouch(softkey::Touch::immediately());
                                            return answer("123456");
                                        },
                                        UserVerificationPolicy::preferred};
    // usePIN holds an action here because the key has a PIN as well as a fingerprint. Running it
    // abandons the sensor and leads to the PIN callback above.
    auto registered = register_(authorization, registration(), [](const auto& status) {
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUserVerification>(
                &status.value))
            platform::spawn(run(*waiting->usePIN));
    });
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(pinRequests, 1);
    EXPECT_EQ(registered.result->authenticatorData.at(32) & 0x05, 0x05);
    // Exactly one credential: the abandoned sensor attempt must not have created another.
    ASSERT_EQ(key->credentials().size(), 1u);
}

TEST_F(TransportControllerSoftKeyTest, SkippingTheSensorAsksForThePin) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    auto authorization = pinAnswering("123456");
    authorization.uv = UserVerificationPolicy::skipped;
    auto registered = register_(authorization, registration());
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(pinRequests, 1);
    // In CTAP, PIN subcommand 6 requests a token through the key's built-in verification. Its
    // absence from the whole command log shows the sensor was passed over, not tried and
    // abandoned.
    for (const auto& seen : key->commandsSeen()) EXPECT_NE(seen.pinSubCommand, 6) << "the sensor was asked";
}

TEST_F(TransportControllerSoftKeyTest, RequiredVerificationOnAKeyWithoutAPinAsksForOne) {
    useKey(withPin(std::nullopt));
    auto options = registration();
    // This requirement makes the difference: the same kind of key registers without a PIN in the
    // first test. The selection is optional and is dereferenced here, so registration() has to
    // fill it in.
    options.authenticatorSelection->userVerification = UserVerificationRequirement::required;
    auto registered = register_(pinAnswering("unused"), options);
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::pinNotSet);
}

TEST_F(TransportControllerSoftKeyTest, AnswersCredPropsAndLeavesTheAttestationOutWhenNoneIsAsked) {
    useKey(withPin(std::nullopt));
    auto options = registration();
    // Extension values travel as JSON text. The extension nobody knows must not fail the request
    // and is simply missing from the results.
    options.extensions = {{"credProps", "true"}, {"unknownExtension", "1"}};
    options.attestation = AttestationConveyance::none;
    auto registered = register_(pinAnswering("unused"), options);
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(registered.result->clientExtensionResults, (ExtensionValues{{"credProps", "{\"rk\":true}"}}));
    const auto& data = registered.result->authenticatorData;
    // The ID hash (32), flags (1) and counter (4) take up bytes 0 to 36, so the 16-byte AAGUID
    // fills 37 to 52; the end iterator 53 is exclusive.
    EXPECT_EQ(Bytes(data.begin() + 37, data.begin() + 53), Bytes(16, 0));  // no AAGUID
    const Bytes noneObject = {0xA3, 0x63, 'f', 'm', 't', 0x64, 'n', 'o', 'n', 'e',
                              0x67, 'a',  't', 't', 'S', 't',  'm', 't', 0xA0};
    // Only the first 19 bytes are compared, which cover the "none" format and its empty statement.
    // What follows varies with each credential.
    EXPECT_EQ(Bytes(registered.result->attestationObject.begin(), registered.result->attestationObject.begin() + 19),
              noneObject);
}

}  // namespace
