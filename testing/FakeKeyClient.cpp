/*
 * Plays a security key for tests: connections, sessions and ceremonies follow state the test sets,
 * and calls are recorded as they arrive. A connection from openConnection goes to makeSession,
 * whose sessions use the client's key, scripted failures and call list by reference, so the client
 * must outlive them. Unplugging drops the open connection, which resumes its waiters and makes
 * later calls on its sessions fail. Ceremonies get no answer here; the test gives it through the
 * recorded producer.
 */
#include <OrvexSDKKit/testing/FakeKeyClient.h>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

namespace testkit {

using platform::Task;
namespace fido = platform::fido;

Task<void> FakeKeyConnection::close(std::exception_ptr error) {
    // Counts repeated closes too, although drop() acts only on the first.
    ++closeCount_;
    drop(std::move(error));
    co_return;
}

void FakeKeyConnection::drop(std::exception_ptr error) {
    // The first close wins: a later one neither replaces the stored error nor resumes anyone
    // again.
    if (closed_) return;
    closed_ = true;
    closingError_ = std::move(error);
    // The list is emptied before anyone resumes, so a waiter that reaches back into this
    // connection cannot change the list being walked.
    auto waiters = std::exchange(waiters_, {});
    for (auto& waiter : waiters) waiter.resume(closingError_);
}

Task<std::exception_ptr> FakeKeyConnection::waitUntilClosed() {
    // A wait that starts after the close gets the stored error at once, which is null for a plain
    // close.
    if (closed_) co_return closingError_;
    auto park = [this](platform::Continuation<std::exception_ptr> waiter) { waiters_.push_back(std::move(waiter)); };
    co_return co_await platform::withCheckedContinuation<std::exception_ptr>(park);
}

Task<fido::AuthenticatorInfo> FakeKeySession::getInfo() {
    client_.sessionCalls_.push_back({"getInfo", {}, std::nullopt});
    // Scripted failures come before the connection check, so they are used up even on a closed
    // connection.
    if (client_.infoFailures_ > 0) {
        --client_.infoFailures_;
        std::rethrow_exception(client_.infoFailure_);
    }
    // Both checks matter: after unplugging and plugging in again there is a key, but a session on
    // the dropped connection stays dead.
    if (connection_->isClosed() || !client_.key_)
        throw fido::KeySessionError(fido::KeySessionError::Kind::connectionClosed, "the key is gone");
    co_return client_.key_->info;
}

Task<void> FakeKeySession::setPIN(std::string pin, std::optional<fido::PinUvAuthProtocol> protocol) {
    return pinCall({"setPIN", {std::move(pin)}, protocol});
}

Task<void> FakeKeySession::changePIN(std::string currentPIN, std::string newPIN,
                                     std::optional<fido::PinUvAuthProtocol> protocol) {
    return pinCall({"changePIN", {std::move(currentPIN), std::move(newPIN)}, protocol});
}

Task<void> FakeKeySession::pinCall(FakeSessionCall call) {
    client_.sessionCalls_.push_back(std::move(call));
    // Unlike in getInfo, a closed connection wins over the scripted failure, which is not counted
    // down and lasts until failPINCalls replaces it.
    if (connection_->isClosed())
        throw fido::KeySessionError(fido::KeySessionError::Kind::connectionClosed, "the key is gone");
    if (client_.pinFailure_) std::rethrow_exception(client_.pinFailure_);
    co_return;
}

FakeWebAuthnClient::FakeWebAuthnClient(int number, fido::KeySessionPtr session, fido::WebAuthnOrigin origin,
                                       std::set<std::string> enterpriseRelyingParties,
                                       std::set<std::string> allowedExtensions,
                                       fido::PublicSuffixPredicate isPublicSuffix)
    : number(number),
      session(std::move(session)),
      origin(std::move(origin)),
      enterpriseRelyingParties(std::move(enterpriseRelyingParties)),
      allowedExtensions(std::move(allowedExtensions)),
      isPublicSuffix(std::move(isPublicSuffix)) {}

fido::CeremonyStatusStream<fido::RegistrationResponse> FakeWebAuthnClient::makeCredential(
    fido::RegistrationOptions options, fido::CeremonyAuthorization authorization) {
    auto [stream, producer] = fido::CeremonyStatusStream<fido::RegistrationResponse>::make();
    // The record keeps a producer for the returned stream, so the test can answer after this call
    // has returned.
    registrations.push_back({std::move(options), std::move(authorization), producer});
    return stream;
}

fido::CeremonyStatusStream<std::vector<fido::AuthenticationResponse>> FakeWebAuthnClient::getAssertion(
    fido::AuthenticationOptions options, fido::CeremonyAuthorization authorization) {
    auto [stream, producer] = fido::CeremonyStatusStream<std::vector<fido::AuthenticationResponse>>::make();
    authentications.push_back({std::move(options), std::move(authorization), producer});
    return stream;
}

FakeKeyClient::Key FakeKeyClient::keyWithPIN(std::optional<std::uint64_t> minPINLength) {
    Key key;
    key.info.versions = {"FIDO_2_0", "FIDO_2_1"};
    key.info.options = {{"rk", true}, {"up", true}, {"clientPin", true}};
    key.info.pinUvAuthProtocols = {2, 1};
    key.info.minPINLength = minPINLength;
    return key;
}

void FakeKeyClient::plugIn(Key key) { key_ = std::move(key); }

void FakeKeyClient::unplug() {
    // The key goes first and open_ is cleared before the drop, so code resumed by the drop already
    // finds the client without key or connection.
    key_.reset();
    if (auto connection = std::exchange(open_, nullptr)) connection->drop();
}

void FakeKeyClient::failSessions(int count, std::exception_ptr error) {
    sessionFailures_ = count;
    sessionFailure_ = std::move(error);
}

void FakeKeyClient::failInfo(int count, std::exception_ptr error) {
    infoFailures_ = count;
    infoFailure_ = std::move(error);
}

void FakeKeyClient::releaseHeldOpen() {
    // Does nothing unless an open is parked; a release that comes early is not remembered, and the
    // next open still waits.
    if (auto held = std::exchange(heldOpen_, std::nullopt)) held->resume();
}

Task<fido::KeyConnectionPtr> FakeKeyClient::openConnection() {
    // Noted before any wait or failure, so refused attempts count as well.
    openAttempts_.push_back(platform::RunLoop::main().clock()->now());
    // Taking the flag here makes the hold work once: a second open passes while the first is
    // parked.
    if (std::exchange(holdNextOpen_, false)) {
        auto park = [this](platform::Continuation<void> held) { heldOpen_.emplace(std::move(held)); };
        co_await platform::withCheckedContinuation<void>(park);
    }
    // Checked after the hold, so a key removed while the open was parked gives noKeyPresent.
    if (!key_) throw fido::KeyConnectionError(fido::KeyConnectionError::Kind::noKeyPresent, "no key present");
    // One connection at a time; a closed one may still sit in open_, hence the isClosed test.
    if (open_ && !open_->isClosed())
        throw fido::KeyConnectionError(fido::KeyConnectionError::Kind::accessDenied, "the key is busy");
    // Numbers start at 1 and count successful opens only: after two connections the next is 3,
    // whatever failed between.
    open_ = std::make_shared<FakeKeyConnection>(static_cast<int>(connections_.size()) + 1);
    connections_.push_back(open_);
    co_return open_;
}

Task<fido::KeySessionPtr> FakeKeyClient::makeSession(fido::KeyConnectionPtr connection) {
    // After failSessions(2, error) two calls throw and the third succeeds. The error must not be
    // null while the count is above zero, as rethrow_exception requires.
    if (sessionFailures_ > 0) {
        --sessionFailures_;
        std::rethrow_exception(sessionFailure_);
    }
    // The cast is unchecked, so the connection must be one this fake made.
    co_return std::make_shared<FakeKeySession>(*this, std::static_pointer_cast<FakeKeyConnection>(connection));
}

fido::WebAuthnClientPtr FakeKeyClient::makeWebAuthnClient(fido::KeySessionPtr session,
                                                          const fido::WebAuthnOrigin& origin,
                                                          const std::set<std::string>& enterpriseRelyingParties,
                                                          const std::set<std::string>& allowedExtensions,
                                                          fido::PublicSuffixPredicate isPublicSuffix) {
    auto client = std::make_shared<FakeWebAuthnClient>(static_cast<int>(clients_.size()) + 1, std::move(session),
                                                       origin, enterpriseRelyingParties, allowedExtensions,
                                                       std::move(isPublicSuffix));
    clients_.push_back(client);
    return client;
}

}  // namespace testkit
