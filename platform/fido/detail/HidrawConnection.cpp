/*
 * Runs a libfido2 device over a HidrawChannel, with the blocking calls queued to one worker
 * thread. Closing has two stages: the first records the error, wakes the channel and resumes
 * whoever waits for the end, and the second joins the worker and frees the device. A lost device
 * or a reported removal triggers only the first stage; an explicit close or the destructor goes on
 * to the second.
 */
#include <OrvexSDKKit/platform/fido/detail/HidrawConnection.h>

#include <openssl/crypto.h>

namespace platform::fido::detail {

namespace {

// libfido2 opens a device by path through our open function; the channel it
// should use is handed over on the opening thread.
thread_local HidrawChannel* openingChannel = nullptr;

void* ioOpen(const char*) { return openingChannel; }
// Nothing to do: the channel owns the descriptor and closes it in its own destructor, after the
// libfido2 device is freed.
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

}  // namespace

WipedOnExit::~WipedOnExit() {
    // OPENSSL_cleanse is not optimised away, as a plain memset just before the clear could be.
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// The thread starts here and uses the mutex, queue and flag at once, so thread_ has to stay the
// last member declared.
Worker::Worker() : thread_([this] { loop(); }) {}

Worker::~Worker() { stop(); }

void Worker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
}

void Worker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_one();
    // A thread cannot join itself, hence the id check. Once joined, the thread is no longer
    // joinable, so a repeated stop passes straight through.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::loop() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Reached with an empty queue only when stopping, so two jobs still queued at stop()
            // both run before the thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

HidrawConnection::HidrawConnection(std::string path, int descriptor, int answerTimeout)
    : path_(std::move(path)),
      answerTimeout_(answerTimeout),
      channel_(descriptor, [this] { markClosed(std::make_exception_ptr(gone())); }) {}

void HidrawConnection::watchRemoval(HidDeviceSource& devices) {
    // Empty until a shared_ptr owns this object, which is why the constructor cannot do this.
    std::weak_ptr<HidrawConnection> weak = weak_from_this();
    auto removal = devices.onRemoval(path_, [weak] {
        if (auto self = weak.lock()) self->markClosed(std::make_exception_ptr(gone()));
    });
    std::lock_guard lock(tearDownMutex_);
    removal_ = std::move(removal);
}

HidrawConnection::~HidrawConnection() { tearDown(); }

Task<void> HidrawConnection::close(std::exception_ptr error) {
    markClosed(std::move(error));
    tearDown();
    co_return;
}

Task<std::exception_ptr> HidrawConnection::waitUntilClosed() {
    auto park = [this](Continuation<std::exception_ptr> waiter) {
        std::unique_lock lock(mutex_);
        // Checked under the lock that also guards the push below, so a close cannot slip in
        // between and leave the waiter parked for good. The lock is released before resuming, as
        // the resumed task may call back into this connection.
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

bool HidrawConnection::isClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

KeySessionError HidrawConnection::sessionError(int result) {
    if (auto refused = takeRefusal()) return KeySessionError(KeySessionError::Kind::invalidResponse, *refused);
    // CTAP status codes fill one byte, so 0x31 becomes a CTAP error, while libfido2's own errors
    // are negative and fall through to the checks below.
    if (result > 0 && result <= 0xFF) return KeySessionError::ctap(static_cast<std::uint8_t>(result));
    if (isGone()) return gone();
    if (result == FIDO_ERR_RX_NOT_CBOR || result == FIDO_ERR_RX_INVALID_CBOR)
        return KeySessionError(KeySessionError::Kind::invalidResponse, fido_strerr(result));
    return KeySessionError(KeySessionError::Kind::transport, fido_strerr(result));
}

void HidrawConnection::openDevice() {
    initialiseLibrary();
    fido_dev_t* device = fido_dev_new();
    if (!device) throw KeySessionError(KeySessionError::Kind::transport, "out of memory");
    int result = fido_dev_set_io_functions(device, &channelIO);
    if (result == FIDO_OK) result = fido_dev_set_timeout(device, answerTimeout_);
    std::optional<std::string> refused;
    if (result == FIDO_OK) {
        // Set only around the open, which calls ioOpen on this same thread; at other times ioOpen
        // returns null.
        openingChannel = &channel_;
        result = fido_dev_open(device, path_.c_str());
        openingChannel = nullptr;
        // libfido2 takes a key whose information it could not read for a U2F
        // key; one whose answer was refused, or that went meanwhile, is not
        // taken at all.
        refused = takeRefusal();
        if (result == FIDO_OK && (refused || channel_.isGone())) {
            fido_dev_close(device);
            result = FIDO_ERR_RX;
        }
    }
    if (result != FIDO_OK) {
        fido_dev_free(&device);
        // The refusal was already taken above, so sessionError would no longer find it.
        if (refused) throw KeySessionError(KeySessionError::Kind::invalidResponse, *refused);
        throw sessionError(result);
    }
    device_ = device;
}

KeySessionError HidrawConnection::gone() {
    return KeySessionError(KeySessionError::Kind::connectionClosed, "the connection to the key is closed");
}

void HidrawConnection::markClosed(std::exception_ptr error) {
    std::vector<Continuation<std::exception_ptr>> waiters;
    {
        std::lock_guard lock(mutex_);
        // The first close wins: later calls neither replace the error nor resume anyone. That also
        // lets closingError_ be read below without the lock. The worker is not joined here,
        // because the channel may call this from a read running on the worker itself.
        if (closed_) return;
        closed_ = true;
        closingError_ = std::move(error);
        waiters.swap(waiters_);
    }
    channel_.wake();
    for (auto& waiter : waiters) waiter.resume(closingError_);
}

// Wakes the worker's pending read, lets the worker finish and joins it; only
// then is the device freed (the channel goes with this object).
void HidrawConnection::tearDown() {
    std::lock_guard lock(tearDownMutex_);
    // Without the wake, stop() would wait for a pending read to run out its time limit.
    channel_.wake();
    worker_.stop();
    removal_.reset();
    // The exchange leaves null behind, so a second teardown, held back by the mutex until the
    // first is done, does not free the device again.
    if (fido_dev_t* device = device_.exchange(nullptr)) {
        fido_dev_close(device);
        fido_dev_free(&device);
    }
}

}  // namespace platform::fido::detail
