#include <gtest/gtest.h>

#include <cbor.h>
#include <fido.h>
#include <fido/es256.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <OrvexSDKKit/passkeys/transport/TransportController.h>
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>
#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/tasks/TaskHandle.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>

#include <OrvexSDKKit/testing/softkey/SoftKey.h>

namespace {

using namespace platform::fido;
using platform::Task;

// Ceremonies end to end: the transport controller finds the software key
// through the hidraw key client, and libfido2 on our own I/O functions runs
// registrations and authentications against it. The signatures are checked
// with libfido2's own verification. Real threads answer, so the main loop
// runs on the system clock; the bounds only stop a hang.
template <class Result>
struct Followed {
    std::vector<std::string> statuses;
    std::optional<Result> result;
    std::optional<KeyClientError> error;
};

template <class Result>
Task<Followed<Result>> follow(CeremonyStatusStream<Result> stream,
                              std::function<void(const CeremonyStatus<Result>&)> onStatus) {
    Followed<Result> followed;
    try {
        while (auto status = co_await stream.next()) {
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<V, typename CeremonyStatus<Result>::WaitingForUser>) {
                        followed.statuses.push_back("touch");
                    } else if constexpr (std::is_same_v<V,
                                                        typename CeremonyStatus<Result>::WaitingForUserVerification>) {
                        followed.statuses.push_back("fingerprint");
                    } else if constexpr (std::is_same_v<V, typename CeremonyStatus<Result>::Processing>) {
                        followed.statuses.push_back("processing");
                    } else {
                        followed.statuses.push_back("finished");
                        followed.result = value.result;
                    }
                },
                status->value);
            if (onStatus) onStatus(*status);
        }
    } catch (const KeyClientError& error) {
        followed.error = error;
    }
    co_return followed;
}

Task<PINAnswer> answer(std::string pin) { co_return PINAnswer::withPIN(std::move(pin)); }

Task<PINAnswer> decline() { co_return PINAnswer::cancel(); }

Task<void> run(CeremonyAction action) { co_await action(); }

class TransportControllerSoftKeyTest : public ::testing::Test {
protected:
    static softkey::SoftKeyConfig withPin(std::optional<std::string> pin) {
        softkey::SoftKeyConfig config;
        config.pin = std::move(pin);
        return config;
    }
    void useKey(softkey::SoftKeyConfig config) {
        key = std::make_shared<softkey::SoftKey>(config);
        devices = std::make_shared<softkey::SoftKeyDevices>(key);
        controller = FidoUI::TransportController::create(
            {"https://login.example.com", "login.example.com"},
            [](const std::string& domain) { return domain == "com"; }, std::make_shared<HidrawKeyClient>(devices),
            platform::mainExecutor());
        finish(controller->start());
    }
    void TearDown() override {
        if (controller) finish(controller->shutdown());
    }

    template <class T>
    T finish(Task<T> task) {
        (void)platform::RunLoop::main();
        auto handle = platform::spawn(std::move(task));
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return handle.isFinished(); }, 20));
        return handle.result();
    }

    FidoUI::ActiveSession session() { return finish(controller->waitForSession()); }

    CeremonyAuthorization pinAnswering(std::string pin) {
        return {[this, pin] {
                    ++pinRequests;
                    return answer(pin);
                },
                UserVerificationPolicy::preferred};
    }

    static RegistrationOptions registration(std::optional<std::string> rpId = "example.com") {
        RegistrationOptions options;
        options.challenge = {1, 2, 3, 4};
        options.rp = {rpId, "Example"};
        options.user = {{9, 9, 9}, "alice", "Alice"};
        options.pubKeyCredParams = {{"public-key", -7}};
        options.authenticatorSelection = AuthenticatorSelection{};
        options.authenticatorSelection->residentKey = ResidentKeyRequirement::required;
        options.attestation = AttestationConveyance::direct;
        return options;
    }
    static AuthenticationOptions authentication() {
        AuthenticationOptions options;
        options.challenge = {5, 6, 7, 8};
        options.rpId = "example.com";
        return options;
    }

    Followed<RegistrationResponse> register_(
        CeremonyAuthorization authorization, RegistrationOptions options,
        std::function<void(const CeremonyStatus<RegistrationResponse>&)> onStatus = {}) {
        auto client = session().client;
        return finish(follow<RegistrationResponse>(client->makeCredential(std::move(options), std::move(authorization)),
                                                   std::move(onStatus)));
    }
    Followed<std::vector<AuthenticationResponse>> authenticate(CeremonyAuthorization authorization) {
        auto client = session().client;
        return finish(follow<std::vector<AuthenticationResponse>>(
            client->getAssertion(authentication(), std::move(authorization)), {}));
    }

    std::shared_ptr<softkey::SoftKey> key;
    std::shared_ptr<softkey::SoftKeyDevices> devices;
    std::shared_ptr<FidoUI::TransportController> controller;
    int pinRequests = 0;
};

// The registration checked as a relying party would: libfido2 verifies the
// packed self-attestation over the returned authenticator data and client data.
void expectVerifiedRegistration(const RegistrationResponse& response) {
    cbor_load_result loaded{};
    cbor_item_t* object = cbor_load(response.attestationObject.data(), response.attestationObject.size(), &loaded);
    ASSERT_NE(object, nullptr);
    std::string format;
    std::vector<std::uint8_t> statement;
    for (std::size_t i = 0; i < cbor_map_size(object); ++i) {
        const cbor_pair& pair = cbor_map_handle(object)[i];
        std::string name(reinterpret_cast<const char*>(cbor_string_handle(pair.key)), cbor_string_length(pair.key));
        if (name == "fmt")
            format.assign(reinterpret_cast<const char*>(cbor_string_handle(pair.value)),
                          cbor_string_length(pair.value));
        if (name == "attStmt") {
            unsigned char* buffer = nullptr;
            std::size_t size = 0;
            const std::size_t length = cbor_serialize_alloc(pair.value, &buffer, &size);
            statement.assign(buffer, buffer + length);
            free(buffer);
        }
    }
    cbor_decref(&object);
    EXPECT_EQ(format, "packed");
    fido_cred_t* cred = fido_cred_new();
    fido_cred_set_type(cred, COSE_ES256);
    fido_cred_set_rp(cred, "example.com", nullptr);
    fido_cred_set_clientdata(cred, response.clientDataJSON.data(), response.clientDataJSON.size());
    fido_cred_set_authdata_raw(cred, response.authenticatorData.data(), response.authenticatorData.size());
    fido_cred_set_fmt(cred, format.c_str());
    fido_cred_set_attstmt(cred, statement.data(), statement.size());
    EXPECT_EQ(fido_cred_verify_self(cred), FIDO_OK);
    fido_cred_free(&cred);
}

int verifyAssertion(const AuthenticationResponse& response, const RegistrationResponse& registered) {
    fido_assert_t* assertion = fido_assert_new();
    fido_assert_set_count(assertion, 1);
    fido_assert_set_rp(assertion, "example.com");
    fido_assert_set_clientdata(assertion, response.clientDataJSON.data(), response.clientDataJSON.size());
    fido_assert_set_authdata_raw(assertion, 0, response.authenticatorData.data(), response.authenticatorData.size());
    fido_assert_set_sig(assertion, 0, response.signature.data(), response.signature.size());
    es256_pk_t* publicKey = es256_pk_new();
    // The SubjectPublicKeyInfo ends with the point's x and y.
    const auto& spki = *registered.publicKey;
    es256_pk_from_ptr(publicKey, spki.data() + spki.size() - 64, 64);
    const int result = fido_assert_verify(assertion, 0, COSE_ES256, publicKey);
    es256_pk_free(&publicKey);
    fido_assert_free(&assertion);
    return result;
}

TEST_F(TransportControllerSoftKeyTest, RegistersAndAuthenticatesWithoutAPin) {
    useKey(withPin(std::nullopt));
    EXPECT_FALSE(session().hasPin);
    auto registered = register_(pinAnswering("unused"), registration());
    ASSERT_FALSE(registered.error) << registered.error->what();
    ASSERT_TRUE(registered.result);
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
    EXPECT_EQ(verifyAssertion(response, *registered.result), FIDO_OK);
}

TEST_F(TransportControllerSoftKeyTest, AKeyWithAPinAsksForItAndVerifiesTheUser) {
    useKey(withPin("123456"));
    EXPECT_TRUE(session().hasPin);
    auto registered = register_(pinAnswering("123456"), registration());
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(pinRequests, 1);
    expectVerifiedRegistration(*registered.result);
    EXPECT_EQ(registered.result->authenticatorData.at(32) & 0x04, 0x04);  // user verified

    auto authenticated = authenticate(pinAnswering("123456"));
    ASSERT_FALSE(authenticated.error) << authenticated.error->what();
    EXPECT_EQ(pinRequests, 2);
    EXPECT_EQ(authenticated.result->front().authenticatorData.at(32) & 0x05, 0x05);
    EXPECT_EQ(verifyAssertion(authenticated.result->front(), *registered.result), FIDO_OK);
}

TEST_F(TransportControllerSoftKeyTest, AWrongPinIsRejectedWithTheRetriesLeft) {
    useKey(withPin("123456"));
    auto registered = register_(pinAnswering("000000"), registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::pinRejected);
    EXPECT_EQ(registered.error->retriesRemaining(), 7);
    EXPECT_TRUE(key->credentials().empty());
    // The session stays usable for the next try.
    auto again = register_(pinAnswering("123456"), registration());
    EXPECT_FALSE(again.error);
}

TEST_F(TransportControllerSoftKeyTest, ACancelledPinPromptEndsTheCeremonyAsCancelled) {
    useKey(withPin("123456"));
    CeremonyAuthorization declining{[] { return decline(); }, UserVerificationPolicy::preferred};
    auto registered = register_(declining, registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::cancelled);
}

TEST_F(TransportControllerSoftKeyTest, CancelDuringTheTouchWaitEndsTheCeremonyAsCancelled) {
    useKey(withPin(std::nullopt));
    key->setTouch(softkey::Touch::never());
    auto registered = register_(pinAnswering("unused"), registration(), [](const auto& status) {
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUser>(&status.value))
            platform::spawn(run(waiting->cancel));
    });
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::cancelled);
    EXPECT_EQ(registered.statuses, std::vector<std::string>{"touch"});
    EXPECT_FALSE(key->isWaitingForUser());
    EXPECT_TRUE(key->credentials().empty());
}

TEST_F(TransportControllerSoftKeyTest, AKeyPulledDuringTheTouchWaitIsNotAvailableAndIsWithdrawn) {
    useKey(withPin(std::nullopt));
    key->setTouch(softkey::Touch::never());
    auto registered = register_(pinAnswering("unused"), registration(), [this](const auto& status) {
        if (std::holds_alternative<CeremonyStatus<RegistrationResponse>::WaitingForUser>(status.value))
            devices->unplug();
    });
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::authenticatorNotAvailable);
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
    key->answerNextWith(softkey::status::keyStoreFull, softkey::command::makeCredential);
    auto registered = register_(pinAnswering("unused"), registration());
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::storageFull);
    key->answerNextWith(0x7F);
    auto authenticated = authenticate(pinAnswering("unused"));
    ASSERT_TRUE(authenticated.error);
    EXPECT_EQ(authenticated.error->kind(), KeyClientError::Kind::ctapError);
    EXPECT_EQ(authenticated.error->ctapStatus(), 0x7F);
}

TEST_F(TransportControllerSoftKeyTest, ARelyingPartyOutsideTheOriginIsRefusedBeforeTheKeyIsAsked) {
    useKey(withPin(std::nullopt));
    session();
    const auto before = key->commandsSeen().size();
    for (const char* rpId : {"other.org", "com", "ogin.example.com"}) {
        auto registered = register_(pinAnswering("unused"), registration(rpId));
        ASSERT_TRUE(registered.error) << rpId;
        EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::invalidRequest) << rpId;
    }
    EXPECT_EQ(key->commandsSeen().size(), before);
}

TEST_F(TransportControllerSoftKeyTest, TheKeysFingerprintVerifiesTheUserWithoutAPin) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    key->setTouch(softkey::Touch::afterDelay(std::chrono::milliseconds(150)));
    bool offeredPIN = false;
    auto registered = register_(pinAnswering("123456"), registration(), [&](const auto& status) {
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUserVerification>(
                &status.value))
            offeredPIN = waiting->usePIN.has_value();
    });
    ASSERT_FALSE(registered.error) << registered.error->what();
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
    EXPECT_EQ(registered.error->retriesRemaining(), 2);
}

TEST_F(TransportControllerSoftKeyTest, TheUserCanSwitchFromTheSensorToThePin) {
    auto config = withPin("123456");
    config.fingerprintEnrolled = true;
    useKey(config);
    key->setTouch(softkey::Touch::never());
    // The key is touched once the PIN is given, for the registration that follows.
    CeremonyAuthorization authorization{[this] {
                                            ++pinRequests;
                                            key->setTouch(softkey::Touch::immediately());
                                            return answer("123456");
                                        },
                                        UserVerificationPolicy::preferred};
    auto registered = register_(authorization, registration(), [](const auto& status) {
        if (auto* waiting = std::get_if<CeremonyStatus<RegistrationResponse>::WaitingForUserVerification>(
                &status.value))
            platform::spawn(run(*waiting->usePIN));
    });
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(pinRequests, 1);
    EXPECT_EQ(registered.result->authenticatorData.at(32) & 0x05, 0x05);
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
    for (const auto& seen : key->commandsSeen()) EXPECT_NE(seen.pinSubCommand, 6) << "the sensor was asked";
}

TEST_F(TransportControllerSoftKeyTest, RequiredVerificationOnAKeyWithoutAPinAsksForOne) {
    useKey(withPin(std::nullopt));
    auto options = registration();
    options.authenticatorSelection->userVerification = UserVerificationRequirement::required;
    auto registered = register_(pinAnswering("unused"), options);
    ASSERT_TRUE(registered.error);
    EXPECT_EQ(registered.error->kind(), KeyClientError::Kind::pinNotSet);
}

TEST_F(TransportControllerSoftKeyTest, AnswersCredPropsAndLeavesTheAttestationOutWhenNoneIsAsked) {
    useKey(withPin(std::nullopt));
    auto options = registration();
    options.extensions = {{"credProps", "true"}, {"unknownExtension", "1"}};
    options.attestation = AttestationConveyance::none;
    auto registered = register_(pinAnswering("unused"), options);
    ASSERT_FALSE(registered.error) << registered.error->what();
    EXPECT_EQ(registered.result->clientExtensionResults, (ExtensionValues{{"credProps", "{\"rk\":true}"}}));
    const auto& data = registered.result->authenticatorData;
    EXPECT_EQ(Bytes(data.begin() + 37, data.begin() + 53), Bytes(16, 0));  // no AAGUID
    const Bytes noneObject = {0xA3, 0x63, 'f', 'm', 't', 0x64, 'n', 'o', 'n', 'e',
                              0x67, 'a',  't', 't', 'S', 't',  'm', 't', 0xA0};
    EXPECT_EQ(Bytes(registered.result->attestationObject.begin(), registered.result->attestationObject.begin() + 19),
              noneObject);
}

}  // namespace
