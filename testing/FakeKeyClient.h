#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/fido/KeyClient.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>

namespace testkit {

class FakeKeyClient;

// A connection the fake hands out; closed by close(), or by unplugging its key.
class FakeKeyConnection final : public platform::fido::KeyConnection {
public:
    explicit FakeKeyConnection(int number) : number_(number) {}
    platform::Task<void> close(std::exception_ptr error) override;
    platform::Task<std::exception_ptr> waitUntilClosed() override;
    bool isClosed() const override { return closed_; }

    int number() const { return number_; }
    int closeCount() const { return closeCount_; }
    // Closes as a removed key would.
    void drop(std::exception_ptr error = nullptr);

private:
    int number_;
    bool closed_ = false;
    int closeCount_ = 0;
    std::exception_ptr closingError_;
    std::vector<platform::Continuation<std::exception_ptr>> waiters_;
};

// What the fake key's session was asked to do, in order.
struct FakeSessionCall {
    std::string operation;  // "getInfo", "setPIN", "changePIN"
    std::vector<std::string> pins;
    std::optional<platform::fido::PinUvAuthProtocol> protocol;
};

class FakeKeySession final : public platform::fido::KeySession {
public:
    FakeKeySession(FakeKeyClient& client, std::shared_ptr<FakeKeyConnection> connection)
        : client_(client), connection_(std::move(connection)) {}
    platform::Task<platform::fido::AuthenticatorInfo> getInfo() override;
    platform::Task<void> setPIN(std::string pin, std::optional<platform::fido::PinUvAuthProtocol> protocol) override;
    platform::Task<void> changePIN(std::string currentPIN, std::string newPIN,
                                   std::optional<platform::fido::PinUvAuthProtocol> protocol) override;

private:
    platform::Task<void> pinCall(FakeSessionCall call);
    FakeKeyClient& client_;
    std::shared_ptr<FakeKeyConnection> connection_;
};

// A WebAuthn client whose ceremonies the test answers: every call is kept with
// the producer of its status stream.
class FakeWebAuthnClient final : public platform::fido::WebAuthnClient {
public:
    struct Registration {
        platform::fido::RegistrationOptions options;
        platform::fido::CeremonyAuthorization authorization;
        platform::fido::CeremonyStatusStream<platform::fido::RegistrationResponse>::Producer producer;
    };
    struct Authentication {
        platform::fido::AuthenticationOptions options;
        platform::fido::CeremonyAuthorization authorization;
        platform::fido::CeremonyStatusStream<std::vector<platform::fido::AuthenticationResponse>>::Producer producer;
    };

    FakeWebAuthnClient(int number, platform::fido::KeySessionPtr session, platform::fido::WebAuthnOrigin origin,
                       std::set<std::string> enterpriseRelyingParties, std::set<std::string> allowedExtensions,
                       platform::fido::PublicSuffixPredicate isPublicSuffix);

    platform::fido::CeremonyStatusStream<platform::fido::RegistrationResponse> makeCredential(
        platform::fido::RegistrationOptions options, platform::fido::CeremonyAuthorization authorization) override;
    platform::fido::CeremonyStatusStream<std::vector<platform::fido::AuthenticationResponse>> getAssertion(
        platform::fido::AuthenticationOptions options, platform::fido::CeremonyAuthorization authorization) override;

    const int number;
    const platform::fido::KeySessionPtr session;
    const platform::fido::WebAuthnOrigin origin;
    const std::set<std::string> enterpriseRelyingParties;
    const std::set<std::string> allowedExtensions;
    const platform::fido::PublicSuffixPredicate isPublicSuffix;
    std::vector<Registration> registrations;
    std::vector<Authentication> authentications;
};

// A scriptable security-key library for the layers above it: a key is plugged
// in or not, steps can be made to fail, and everything asked is recorded.
// Every call answers at once; it never waits for time to pass.
class FakeKeyClient final : public platform::fido::KeyClient, public std::enable_shared_from_this<FakeKeyClient> {
public:
    struct Key {
        platform::fido::AuthenticatorInfo info;
    };

    // A key that reports a PIN set and the given minimum length.
    static Key keyWithPIN(std::optional<std::uint64_t> minPINLength = std::nullopt);

    void plugIn(Key key);
    // Removes the key: its open connection closes, further opens fail.
    void unplug();
    bool isPluggedIn() const { return key_.has_value(); }

    // The next `count` session or information steps fail with `error`.
    void failSessions(int count, std::exception_ptr error);
    void failInfo(int count, std::exception_ptr error);
    // The next open waits until releaseHeldOpen(), as a slow key would.
    void holdNextOpen() { holdNextOpen_ = true; }
    void releaseHeldOpen();
    // What setPIN and changePIN fail with from now on (nothing: they succeed).
    void failPINCalls(std::exception_ptr error) { pinFailure_ = std::move(error); }

    platform::Task<platform::fido::KeyConnectionPtr> openConnection() override;
    platform::Task<platform::fido::KeySessionPtr> makeSession(platform::fido::KeyConnectionPtr connection) override;
    platform::fido::WebAuthnClientPtr makeWebAuthnClient(platform::fido::KeySessionPtr session,
                                                         const platform::fido::WebAuthnOrigin& origin,
                                                         const std::set<std::string>& enterpriseRelyingParties,
                                                         const std::set<std::string>& allowedExtensions,
                                                         platform::fido::PublicSuffixPredicate isPublicSuffix) override;

    // Main run loop clock readings of every open attempt.
    const std::vector<double>& openAttempts() const { return openAttempts_; }
    const std::vector<std::shared_ptr<FakeKeyConnection>>& connections() const { return connections_; }
    const std::vector<std::shared_ptr<FakeWebAuthnClient>>& clients() const { return clients_; }
    const std::vector<FakeSessionCall>& sessionCalls() const { return sessionCalls_; }

private:
    friend class FakeKeySession;
    std::optional<Key> key_;
    bool holdNextOpen_ = false;
    std::optional<platform::Continuation<void>> heldOpen_;
    std::shared_ptr<FakeKeyConnection> open_;
    int sessionFailures_ = 0;
    std::exception_ptr sessionFailure_;
    int infoFailures_ = 0;
    std::exception_ptr infoFailure_;
    std::exception_ptr pinFailure_;
    std::vector<double> openAttempts_;
    std::vector<std::shared_ptr<FakeKeyConnection>> connections_;
    std::vector<std::shared_ptr<FakeWebAuthnClient>> clients_;
    std::vector<FakeSessionCall> sessionCalls_;
};

}  // namespace testkit
