/*
 * Opens the first security key present through its hidraw node and runs libfido2 calls on it. The
 * order is openConnection, then makeSession, which opens the device for libfido2, then the
 * session's own calls or a WebAuthn client, which share the one HidrawConnection. Device calls are
 * packed as jobs for the connection's worker while the calling coroutine waits. A node that cannot
 * be opened ends in a KeyConnectionError.
 */
#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>

#include <fido.h>

#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/detail/Fido2WebAuthnClient.h>
#include <OrvexSDKKit/platform/fido/detail/HidrawConnection.h>

namespace platform::fido {

namespace {

using detail::HidrawConnection;
using detail::WipedOnExit;

// Copies everything out, because libfido2's structure owns the arrays and strings behind these
// pointers and the caller frees it right afterwards.
AuthenticatorInfo readInfo(const fido_cbor_info_t* info) {
    AuthenticatorInfo answer;
    char** versions = fido_cbor_info_versions_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_versions_len(info); ++i) answer.versions.emplace_back(versions[i]);
    char** extensions = fido_cbor_info_extensions_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_extensions_len(info); ++i) answer.extensions.emplace_back(extensions[i]);
    // The copy needs exactly sixteen bytes; with any other length the AAGUID keeps its initial
    // zeros.
    if (fido_cbor_info_aaguid_len(info) == answer.aaguid.size())
        std::copy_n(fido_cbor_info_aaguid_ptr(info), answer.aaguid.size(), answer.aaguid.begin());
    char** names = fido_cbor_info_options_name_ptr(info);
    const bool* values = fido_cbor_info_options_value_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_options_len(info); ++i) answer.options[names[i]] = values[i];
    // A size of zero counts as not reported and leaves the field empty.
    if (auto size = fido_cbor_info_maxmsgsiz(info)) answer.maxMsgSize = size;
    const std::uint8_t* protocols = fido_cbor_info_protocols_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_protocols_len(info); ++i)
        answer.pinUvAuthProtocols.push_back(protocols[i]);
    // libfido2 reads an absent member as 0, which no key reports as a minimum.
    if (auto minimum = fido_cbor_info_minpinlen(info)) answer.minPINLength = minimum;
    return answer;
}

// Holds only a shared reference to the connection, so the connection lives at least as long as the
// session.
class HidrawSession final : public KeySession {
public:
    explicit HidrawSession(std::shared_ptr<HidrawConnection> connection) : connection_(std::move(connection)) {}
    const std::shared_ptr<HidrawConnection>& connection() const { return connection_; }

    Task<AuthenticatorInfo> getInfo() override {
        // Jobs hold the connection by plain pointer: the awaiting task holds it
        // for as long as the job runs, and the connection must never be
        // released on its own worker thread (that would join itself).
        auto connection = connection_;
        HidrawConnection* on = connection.get();
        std::function<AuthenticatorInfo()> job = [on] {
            fido_cbor_info_t* info = fido_cbor_info_new();
            if (!info) throw KeySessionError(KeySessionError::Kind::transport, "out of memory");
            int result = fido_dev_get_cbor_info(on->device(), info);
            if (result != FIDO_OK) {
                // A raw libfido2 pointer is not released by unwinding, so it is freed before the
                // throw.
                fido_cbor_info_free(&info);
                throw on->sessionError(result);
            }
            auto answer = readInfo(info);
            fido_cbor_info_free(&info);
            return answer;
        };
        co_return co_await connection->onWorker<AuthenticatorInfo>(std::move(job));
    }

    // libfido2 chooses the PIN/UV auth protocol from what the key supports.
    Task<void> setPIN(std::string pin, std::optional<PinUvAuthProtocol>) override {
        // The guard spans the whole co_await, so the string is still intact while the job reads
        // it.
        WipedOnExit wipe{pin};
        co_await pinCall(pin, std::nullopt);
    }

    Task<void> changePIN(std::string currentPIN, std::string newPIN, std::optional<PinUvAuthProtocol>) override {
        WipedOnExit wipeCurrent{currentPIN};
        WipedOnExit wipeNew{newPIN};
        // The new PIN goes by reference into this frame, but the current one is copied into the
        // optional that pinCall takes by value. The guards here do not cover that copy, so pinCall
        // has a guard of its own.
        co_await pinCall(newPIN, currentPIN);
    }

private:
    // Sets a first PIN when currentPIN holds no value and changes the PIN otherwise: libfido2
    // tells the two apart by a null old PIN.
    Task<void> pinCall(const std::string& newPIN, std::optional<std::string> currentPIN) {
        auto connection = connection_;
        HidrawConnection* on = connection.get();
        // The job refers to strings in the coroutine frames, so these must stay alive until it
        // ends; awaiting the job below sees to that.
        std::function<void()> job = [on, &newPIN, &currentPIN] {
            int result = fido_dev_set_pin(on->device(), newPIN.c_str(), currentPIN ? currentPIN->c_str() : nullptr);
            if (result != FIDO_OK) throw on->sessionError(result);
        };
        // The exception is kept for later instead of leaving at once, so that the copy of the
        // current PIN is dealt with after a failure just as after a success.
        std::exception_ptr failure;
        try {
            co_await connection->onWorker<void>(std::move(job));
        } catch (...) {
            failure = std::current_exception();
        }
        // The inner scope ends the guard here, before the rethrow.
        if (currentPIN) {
            WipedOnExit wipe{*currentPIN};
        }
        if (failure) std::rethrow_exception(failure);
    }

    std::shared_ptr<HidrawConnection> connection_;
};

}  // namespace

HidrawKeyClient::HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices)
    : HidrawKeyClient(std::move(devices), Options{}) {}

// A null source falls back to the machine's own hidraw devices. The condition is evaluated before
// the move, so testing and moving the same pointer in one expression is well defined.
HidrawKeyClient::HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices, Options options)
    : devices_(devices ? std::move(devices) : HidDeviceSource::system()), options_(options) {}

// Only the first path is tried: if that device cannot be opened the call fails, even when other
// keys are present.
Task<KeyConnectionPtr> HidrawKeyClient::openConnection() {
    auto paths = devices_->fidoDevicePaths();
    if (paths.empty()) throw KeyConnectionError(KeyConnectionError::Kind::noKeyPresent, "no security key present");
    int descriptor = devices_->open(paths.front());
    if (descriptor < 0) {
        // Saved at once, because building the message below allocates and may change errno.
        const int error = errno;
        throw KeyConnectionError(error == EACCES || error == EPERM || error == EBUSY
                                     ? KeyConnectionError::Kind::accessDenied
                                     : KeyConnectionError::Kind::openFailed,
                                 "cannot open " + paths.front());
    }
    auto connection = std::make_shared<HidrawConnection>(paths.front(), descriptor, options_.answerTimeoutMilliseconds);
    // Set up before the caller gets the connection, so removal is being watched from its first use
    // on.
    connection->watchRemoval(*devices_);
    co_return connection;
}

// The cast yields null for a null connection as well as for one of another class, and both are
// refused as connectionClosed before any job is queued.
Task<KeySessionPtr> HidrawKeyClient::makeSession(KeyConnectionPtr connection) {
    auto hidraw = std::dynamic_pointer_cast<HidrawConnection>(connection);
    if (!hidraw) throw KeySessionError(KeySessionError::Kind::connectionClosed, "not a connection of this client");
    HidrawConnection* on = hidraw.get();
    std::function<void()> open = [on] { on->openDevice(); };
    // The device is opened on the worker, like the later calls. The shared pointer in this frame
    // keeps the job's plain pointer valid, and if opening throws, no session is made.
    co_await hidraw->onWorker<void>(std::move(open));
    co_return std::make_shared<HidrawSession>(hidraw);
}

WebAuthnClientPtr HidrawKeyClient::makeWebAuthnClient(KeySessionPtr session, const WebAuthnOrigin& origin,
                                                      const std::set<std::string>&,
                                                      const std::set<std::string>& allowedExtensions,
                                                      PublicSuffixPredicate isPublicSuffix) {
    // No relying party gets enterprise attestation here, so the first set is
    // not consulted.
    auto hidraw = std::dynamic_pointer_cast<HidrawSession>(session);
    // A null session or one of another class is not refused here: the client is built with a null
    // connection instead.
    return std::make_shared<detail::Fido2WebAuthnClient>(hidraw ? hidraw->connection() : nullptr, origin,
                                                         allowedExtensions, std::move(isPublicSuffix));
}

}  // namespace platform::fido
