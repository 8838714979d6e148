/*
 * Runs passkey registrations and authentications from a test body and gathers the statuses, the
 * result and the error of each into one value to assert on. A test calls useKey first, which
 * builds the key, its devices and the controller and starts it. After that, register_ and
 * authenticate wait for a session, hand the client's status stream to follow and block until it
 * ends. The fixture's waits all go through finish, which turns the main run loop while other
 * threads answer. The two verification helpers stand apart from the fixture and work on responses
 * alone.
 */
#pragma once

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

namespace passkeystest {

using namespace platform::fido;

// Ceremonies end to end: the transport controller finds the software key
// through the hidraw key client, and libfido2 on our own I/O functions runs
// registrations and authentications against it. The signatures are checked
// with libfido2's own verification. Real threads answer, so the main loop
// runs on the system clock; the bounds only stop a hang.
template <class Result>
struct Followed {
    // One word per status in order of arrival, repeats included, so tests can compare the whole
    // sequence.
    std::vector<std::string> statuses;
    std::optional<Result> result;
    // Statuses gathered before the error are kept, so a test can see how far the ceremony got.
    std::optional<KeyClientError> error;
};

// Pulls statuses until next() yields an empty value. Only a KeyClientError becomes part of the
// returned value; another exception leaves the coroutine.
template <class Result>
platform::Task<Followed<Result>> follow(CeremonyStatusStream<Result> stream,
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
                        // Any alternative not named above lands here and must have a result
                        // member, or the template does not compile.
                        followed.statuses.push_back("finished");
                        followed.result = value.result;
                    }
                },
                status->value);
            // Runs after the status is recorded and before the next one is pulled, so a callback
            // can act on a ceremony that is still waiting.
            if (onStatus) onStatus(*status);
        }
    } catch (const KeyClientError& error) {
        followed.error = error;
    }
    co_return followed;
}

// The PIN is taken by value so that the coroutine frame owns it until the task has run.
inline platform::Task<PINAnswer> answer(std::string pin) { co_return PINAnswer::withPIN(std::move(pin)); }

inline platform::Task<PINAnswer> decline() { co_return PINAnswer::cancel(); }

// Taking the action by value keeps the callable, and whatever it captured, alive in the frame
// while its task is awaited.
inline platform::Task<void> run(CeremonyAction action) { co_await action(); }

class SoftKeyCeremonyTest : public ::testing::Test {
protected:
    static softkey::SoftKeyConfig withPin(std::optional<std::string> pin) {
        softkey::SoftKeyConfig config;
        config.pin = std::move(pin);
        return config;
    }
    // Must run before session(), register_ or authenticate, since they dereference the controller
    // without a check.
    void useKey(softkey::SoftKeyConfig config) {
        key = std::make_shared<softkey::SoftKey>(config);
        devices = std::make_shared<softkey::SoftKeyDevices>(key);
        // With "com" as the public suffix, example.com is a registrable domain, so the origin
        // login.example.com may use it as its relying party ID.
        controller = FidoUI::TransportController::create(
            {"https://login.example.com", "login.example.com"},
            [](const std::string& domain) { return domain == "com"; }, std::make_shared<HidrawKeyClient>(devices),
            platform::mainExecutor());
        finish(controller->start());
    }
    // The check covers tests that never called useKey. The shutdown is awaited here, while the key
    // and the devices are still members.
    void TearDown() override {
        if (controller) finish(controller->shutdown());
    }

    template <class T>
    T finish(platform::Task<T> task) {
        (void)platform::RunLoop::main();
        auto handle = platform::spawn(std::move(task));
        // EXPECT is used because ASSERT returns without a value, which does not compile in a
        // function that returns T.
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return handle.isFinished(); }, 20));
        return handle.result();
    }

    FidoUI::ActiveSession session() { return finish(controller->waitForSession()); }

    // The callback counts each request in pinRequests and holds a pointer to the fixture, so the
    // authorization must not outlive the test. The PIN is copied for each answer, so repeated
    // requests get the same one.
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
        // COSE algorithm -7 is ES256, the type expectVerifiedRegistration and verifyAssertion
        // check against.
        options.pubKeyCredParams = {{"public-key", -7}};
        options.authenticatorSelection = AuthenticatorSelection{};
        // A resident credential is stored on the key, so authentication() can name just the
        // relying party and no credential.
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
    Followed<std::vector<AuthenticationResponse>> authenticate(CeremonyAuthorization authorization,
                                                               AuthenticationOptions options = authentication()) {
        auto client = session().client;
        return finish(follow<std::vector<AuthenticationResponse>>(
            client->getAssertion(std::move(options), std::move(authorization)), {}));
    }

    std::shared_ptr<softkey::SoftKey> key;
    std::shared_ptr<softkey::SoftKeyDevices> devices;
    std::shared_ptr<FidoUI::TransportController> controller;
    int pinRequests = 0;
};

// The registration checked as a relying party would: libfido2 verifies the
// packed self-attestation over the returned authenticator data and client data.
inline void expectVerifiedRegistration(const RegistrationResponse& response) {
    cbor_load_result loaded{};
    cbor_item_t* object = cbor_load(response.attestationObject.data(), response.attestationObject.size(), &loaded);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(object, nullptr);
    std::string format;
    std::vector<std::uint8_t> statement;
    // Entries are matched by name, so their order does not matter. The authenticator data is not
    // read here, because the response carries it separately.
    for (std::size_t i = 0; i < cbor_map_size(object); ++i) {
        const cbor_pair& pair = cbor_map_handle(object)[i];
        // CBOR strings are not null-terminated, so the length has to be passed along.
        std::string name(reinterpret_cast<const char*>(cbor_string_handle(pair.key)), cbor_string_length(pair.key));
        if (name == "fmt")
            format.assign(reinterpret_cast<const char*>(cbor_string_handle(pair.value)),
                          cbor_string_length(pair.value));
        if (name == "attStmt") {
            unsigned char* buffer = nullptr;
            std::size_t size = 0;
            // libfido2 takes the statement as encoded CBOR, so the parsed item is serialized
            // again.
            const std::size_t length = cbor_serialize_alloc(pair.value, &buffer, &size);
            statement.assign(buffer, buffer + length);
            free(buffer);
        }
    }
    // Releases the whole tree, including the pairs read above; format and statement are copies and
    // stay valid.
    cbor_decref(&object);
    EXPECT_EQ(format, "packed");
    fido_cred_t* cred = fido_cred_new();
    fido_cred_set_type(cred, COSE_ES256);
    fido_cred_set_rp(cred, "example.com", nullptr);
    fido_cred_set_clientdata(cred, response.clientDataJSON.data(), response.clientDataJSON.size());
    // The raw setter takes the bare bytes, without a CBOR byte string around them.
    fido_cred_set_authdata_raw(cred, response.authenticatorData.data(), response.authenticatorData.size());
    fido_cred_set_fmt(cred, format.c_str());
    fido_cred_set_attstmt(cred, statement.data(), statement.size());
    // Self-attestation is checked with the credential's own public key, taken from the
    // authenticator data, so no certificate is involved.
    EXPECT_EQ(fido_cred_verify_self(cred), FIDO_OK);
    fido_cred_free(&cred);
}

// Returns libfido2's code, FIDO_OK on success, instead of asserting, so a test can also expect a
// mismatch to fail.
inline int verifyAssertion(const AuthenticationResponse& response, const RegistrationResponse& registered) {
    fido_assert_t* assertion = fido_assert_new();
    // The count must be set first: the setters below address statement 0, which does not exist
    // until then.
    fido_assert_set_count(assertion, 1);
    fido_assert_set_rp(assertion, "example.com");
    fido_assert_set_clientdata(assertion, response.clientDataJSON.data(), response.clientDataJSON.size());
    fido_assert_set_authdata_raw(assertion, 0, response.authenticatorData.data(), response.authenticatorData.size());
    fido_assert_set_sig(assertion, 0, response.signature.data(), response.signature.size());
    es256_pk_t* publicKey = es256_pk_new();
    // The SubjectPublicKeyInfo ends with the point's x and y.
    const auto& spki = *registered.publicKey;
    // x and y take 32 bytes each. In the usual 91-byte P-256 encoding they start at offset 91 - 64
    // = 27. The registration must carry a public key of at least 64 bytes.
    es256_pk_from_ptr(publicKey, spki.data() + spki.size() - 64, 64);
    const int result = fido_assert_verify(assertion, 0, COSE_ES256, publicKey);
    es256_pk_free(&publicKey);
    fido_assert_free(&assertion);
    return result;
}

}  // namespace passkeystest
