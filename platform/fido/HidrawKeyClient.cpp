#include <OrvexSDKKit/platform/fido/HidrawKeyClient.h>

#include <fido.h>
#include <openssl/crypto.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <OrvexSDKKit/platform/fido/KeyClientError.h>
#include <OrvexSDKKit/platform/fido/KeySessionError.h>
#include <OrvexSDKKit/platform/fido/detail/HidrawChannel.h>
#include <OrvexSDKKit/platform/tasks/Continuation.h>

namespace platform::fido {

namespace {

using detail::HidrawChannel;

// libfido2 opens a device by path through our open function; the channel it
// should use is handed over on the opening thread.
thread_local HidrawChannel* openingChannel = nullptr;

void* ioOpen(const char*) { return openingChannel; }
void ioClose(void*) {}
int ioRead(void* handle, unsigned char* buffer, std::size_t length, int milliseconds) {
    return static_cast<HidrawChannel*>(handle)->read(buffer, length, milliseconds);
}
int ioWrite(void* handle, const unsigned char* buffer, std::size_t length) {
    return static_cast<HidrawChannel*>(handle)->write(buffer, length);
}
const fido_dev_io_t channelIO = {ioOpen, ioClose, ioRead, ioWrite};

void initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { fido_init(0); });
}

// Wipes a PIN's bytes, wherever the text is going next.
struct WipedOnExit {
    std::string& text;
    ~WipedOnExit() {
        if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
        text.clear();
    }
};

// One thread for one connection's blocking libfido2 calls, run in order.
class Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    ~Worker() { stop(); }

    void post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        ready_.notify_one();
    }
    // Runs what is queued, then ends and joins the thread.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_one();
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    }

private:
    void loop() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

class HidrawConnection final : public KeyConnection, public std::enable_shared_from_this<HidrawConnection> {
public:
    HidrawConnection(std::string path, int descriptor, int answerTimeout)
        : path_(std::move(path)),
          answerTimeout_(answerTimeout),
          channel_(descriptor, [this] { markClosed(std::make_exception_ptr(gone())); }) {}

    // Once owned: the removal may be reported on udev's thread at any time,
    // so it reaches the connection weakly.
    void watchRemoval(HidDeviceSource& devices) {
        std::weak_ptr<HidrawConnection> weak = weak_from_this();
        auto removal = devices.onRemoval(path_, [weak] {
            if (auto self = weak.lock()) self->markClosed(std::make_exception_ptr(gone()));
        });
        std::lock_guard lock(tearDownMutex_);
        removal_ = std::move(removal);
    }

    ~HidrawConnection() override { tearDown(); }

    Task<void> close(std::exception_ptr error) override {
        markClosed(std::move(error));
        tearDown();
        co_return;
    }

    Task<std::exception_ptr> waitUntilClosed() override {
        auto park = [this](Continuation<std::exception_ptr> waiter) {
            std::unique_lock lock(mutex_);
            if (closed_) {
                auto error = closingError_;
                lock.unlock();
                waiter.resume(error);
                return;
            }
            waiters_.push_back(std::move(waiter));
        };
        co_return co_await withCheckedContinuation<std::exception_ptr>(park);
    }

    bool isClosed() const override {
        std::lock_guard lock(mutex_);
        return closed_;
    }

    // Runs `job` on the worker; the awaiting task continues with its answer.
    template <class T>
    Task<T> onWorker(std::function<T()> job) {
        auto run = [this, job = std::move(job)](Continuation<T> answer) mutable {
            if (isClosed()) {
                answer.resumeThrowing(gone());
                return;
            }
            worker_.post([job = std::move(job), answer]() mutable {
                try {
                    if constexpr (std::is_void_v<T>) {
                        job();
                        answer.resume();
                    } else {
                        answer.resume(job());
                    }
                } catch (...) {
                    answer.resumeThrowing(std::current_exception());
                }
            });
        };
        co_return co_await withCheckedContinuation<T>(std::move(run));
    }

    // A libfido2 result as the session's error: a failed transfer counts as a
    // lost key only when the connection has really closed, so that a faulty
    // key cannot pass for an absent one.
    KeySessionError sessionError(int result) const {
        if (result > 0 && result <= 0xFF) return KeySessionError::ctap(static_cast<std::uint8_t>(result));
        if (isClosed() || channel_.isGone()) return gone();
        if (result == FIDO_ERR_RX_NOT_CBOR || result == FIDO_ERR_RX_INVALID_CBOR)
            return KeySessionError(KeySessionError::Kind::invalidResponse, fido_strerr(result));
        return KeySessionError(KeySessionError::Kind::transport, fido_strerr(result));
    }

    // Worker only.
    fido_dev_t* device() const { return device_; }
    void openDevice() {
        initialiseLibrary();
        fido_dev_t* device = fido_dev_new();
        if (!device) throw KeySessionError(KeySessionError::Kind::transport, "out of memory");
        int result = fido_dev_set_io_functions(device, &channelIO);
        if (result == FIDO_OK) result = fido_dev_set_timeout(device, answerTimeout_);
        if (result == FIDO_OK) {
            openingChannel = &channel_;
            result = fido_dev_open(device, path_.c_str());
            openingChannel = nullptr;
        }
        if (result != FIDO_OK) {
            fido_dev_free(&device);
            throw sessionError(result);
        }
        device_ = device;
    }

private:
    static KeySessionError gone() {
        return KeySessionError(KeySessionError::Kind::connectionClosed, "the connection to the key is closed");
    }

    void markClosed(std::exception_ptr error) {
        std::vector<Continuation<std::exception_ptr>> waiters;
        {
            std::lock_guard lock(mutex_);
            if (closed_) return;
            closed_ = true;
            closingError_ = std::move(error);
            waiters.swap(waiters_);
        }
        channel_.wake();
        for (auto& waiter : waiters) waiter.resume(closingError_);
    }

    // Wakes the worker's pending read, lets the worker finish and joins it;
    // only then is the device freed (the channel goes with this object).
    void tearDown() {
        std::lock_guard lock(tearDownMutex_);
        channel_.wake();
        worker_.stop();
        removal_.reset();
        if (device_) {
            fido_dev_close(device_);
            fido_dev_free(&device_);
        }
    }

    const std::string path_;
    const int answerTimeout_;
    mutable std::mutex mutex_;
    bool closed_ = false;
    std::exception_ptr closingError_;
    std::vector<Continuation<std::exception_ptr>> waiters_;
    HidrawChannel channel_;
    fido_dev_t* device_ = nullptr;
    std::mutex tearDownMutex_;
    std::shared_ptr<void> removal_;
    // Last, so that it is stopped (by tearDown) before anything above goes.
    Worker worker_;
};

AuthenticatorInfo readInfo(const fido_cbor_info_t* info) {
    AuthenticatorInfo answer;
    char** versions = fido_cbor_info_versions_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_versions_len(info); ++i) answer.versions.emplace_back(versions[i]);
    char** extensions = fido_cbor_info_extensions_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_extensions_len(info); ++i) answer.extensions.emplace_back(extensions[i]);
    if (fido_cbor_info_aaguid_len(info) == answer.aaguid.size())
        std::copy_n(fido_cbor_info_aaguid_ptr(info), answer.aaguid.size(), answer.aaguid.begin());
    char** names = fido_cbor_info_options_name_ptr(info);
    const bool* values = fido_cbor_info_options_value_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_options_len(info); ++i) answer.options[names[i]] = values[i];
    if (auto size = fido_cbor_info_maxmsgsiz(info)) answer.maxMsgSize = size;
    const std::uint8_t* protocols = fido_cbor_info_protocols_ptr(info);
    for (std::size_t i = 0; i < fido_cbor_info_protocols_len(info); ++i)
        answer.pinUvAuthProtocols.push_back(protocols[i]);
    // libfido2 reads an absent member as 0, which no key reports as a minimum.
    if (auto minimum = fido_cbor_info_minpinlen(info)) answer.minPINLength = minimum;
    return answer;
}

class HidrawSession final : public KeySession {
public:
    explicit HidrawSession(std::shared_ptr<HidrawConnection> connection) : connection_(std::move(connection)) {}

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
        WipedOnExit wipe{pin};
        co_await pinCall(pin, std::nullopt);
    }

    Task<void> changePIN(std::string currentPIN, std::string newPIN, std::optional<PinUvAuthProtocol>) override {
        WipedOnExit wipeCurrent{currentPIN};
        WipedOnExit wipeNew{newPIN};
        co_await pinCall(newPIN, currentPIN);
    }

private:
    Task<void> pinCall(const std::string& newPIN, std::optional<std::string> currentPIN) {
        auto connection = connection_;
        HidrawConnection* on = connection.get();
        std::function<void()> job = [on, &newPIN, &currentPIN] {
            int result = fido_dev_set_pin(on->device(), newPIN.c_str(), currentPIN ? currentPIN->c_str() : nullptr);
            if (result != FIDO_OK) throw on->sessionError(result);
        };
        std::exception_ptr failure;
        try {
            co_await connection->onWorker<void>(std::move(job));
        } catch (...) {
            failure = std::current_exception();
        }
        if (currentPIN) {
            WipedOnExit wipe{*currentPIN};
        }
        if (failure) std::rethrow_exception(failure);
    }

    std::shared_ptr<HidrawConnection> connection_;
};

// The ceremonies over libfido2 are not in this build yet: every call ends at
// once, reported as not supported rather than as a key that never answers.
class UnsupportedWebAuthnClient final : public WebAuthnClient {
public:
    CeremonyStatusStream<RegistrationResponse> makeCredential(RegistrationOptions, CeremonyAuthorization) override {
        return failed<RegistrationResponse>();
    }
    CeremonyStatusStream<std::vector<AuthenticationResponse>> getAssertion(AuthenticationOptions,
                                                                           CeremonyAuthorization) override {
        return failed<std::vector<AuthenticationResponse>>();
    }

private:
    template <class R>
    static CeremonyStatusStream<R> failed() {
        auto [stream, producer] = CeremonyStatusStream<R>::make();
        producer.fail(KeyClientError(KeyClientError::Kind::notSupported, "WebAuthn ceremonies are not available"));
        return stream;
    }
};

}  // namespace

HidrawKeyClient::HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices)
    : HidrawKeyClient(std::move(devices), Options{}) {}

HidrawKeyClient::HidrawKeyClient(std::shared_ptr<HidDeviceSource> devices, Options options)
    : devices_(devices ? std::move(devices) : HidDeviceSource::system()), options_(options) {}

Task<KeyConnectionPtr> HidrawKeyClient::openConnection() {
    auto paths = devices_->fidoDevicePaths();
    if (paths.empty()) throw KeyConnectionError(KeyConnectionError::Kind::noKeyPresent, "no security key present");
    int descriptor = devices_->open(paths.front());
    if (descriptor < 0) {
        const int error = errno;
        throw KeyConnectionError(error == EACCES || error == EPERM || error == EBUSY
                                     ? KeyConnectionError::Kind::accessDenied
                                     : KeyConnectionError::Kind::openFailed,
                                 "cannot open " + paths.front());
    }
    auto connection = std::make_shared<HidrawConnection>(paths.front(), descriptor, options_.answerTimeoutMilliseconds);
    connection->watchRemoval(*devices_);
    co_return connection;
}

Task<KeySessionPtr> HidrawKeyClient::makeSession(KeyConnectionPtr connection) {
    auto hidraw = std::dynamic_pointer_cast<HidrawConnection>(connection);
    if (!hidraw) throw KeySessionError(KeySessionError::Kind::connectionClosed, "not a connection of this client");
    HidrawConnection* on = hidraw.get();
    std::function<void()> open = [on] { on->openDevice(); };
    co_await hidraw->onWorker<void>(std::move(open));
    co_return std::make_shared<HidrawSession>(hidraw);
}

WebAuthnClientPtr HidrawKeyClient::makeWebAuthnClient(KeySessionPtr, const WebAuthnOrigin&,
                                                      const std::set<std::string>&, const std::set<std::string>&,
                                                      PublicSuffixPredicate) {
    return std::make_shared<UnsupportedWebAuthnClient>();
}

}  // namespace platform::fido
