/*
 * Runs a software security key on its own thread behind a packet socket pair. A report written by
 * the host is received in serve(), handed to the HID layer, and answered through sendReport(). One
 * mutex guards the descriptors, the script and the protocol state, which the key's thread shares
 * with the test's calls. plug() builds the sockets, the wake descriptor and the thread; unplug()
 * ends the thread before it closes them. SoftKeyDevices presents the key as a device source and
 * calls its watchers on removal.
 */
#include <OrvexSDKKit/testing/softkey/SoftKey.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace softkey {

// Members are built in the order they are declared, so the script and the CTAP2 layer exist before
// they are passed on to the HID layer.
SoftKey::SoftKey(SoftKeyConfig config, std::shared_ptr<SoftKeyClock> clock)
    : clock_(std::move(clock)),
      ctap2_(std::move(config), script_),
      hid_(ctap2_, script_, clock_, [this](const SoftKeyHid::Report& report) { sendReport(report); }) {
    plug();
}

// Joins the thread; destroying a std::thread that is still joinable would end the program.
SoftKey::~SoftKey() { unplug(); }

void SoftKey::plug() {
    std::lock_guard lock(mutex_);
    if (keyEnd_ >= 0) return;
    int ends[2];
    // Sequenced packets keep message boundaries, so one receive gives one report and never parts
    // of two.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    hostEnd_ = ends[0];
    keyEnd_ = ends[1];
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The protocol state is reset before the thread starts, so the first report already meets a
    // freshly powered key.
    ctap2_.powerCycle();
    hid_.reset();
    thread_ = std::thread([this, descriptor = keyEnd_, wake = wake_] { serve(descriptor, wake); });
}

void SoftKey::unplug() {
    // The thread is moved out and joined without the lock, because serve() takes the same lock in
    // its loop and a join under it could deadlock.
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (keyEnd_ < 0) return;
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
        thread = std::move(thread_);
    }
    thread.join();
    std::lock_guard lock(mutex_);
    ::shutdown(keyEnd_, SHUT_RDWR);
    ::close(keyEnd_);
    ::close(hostEnd_);
    ::close(wake_);
    // -1 is the mark of an unplugged key that plug(), isPlugged() and openHostEnd() test.
    keyEnd_ = hostEnd_ = wake_ = -1;
    hid_.reset();
    changed_.notify_all();
}

bool SoftKey::isPlugged() const {
    std::lock_guard lock(mutex_);
    return keyEnd_ >= 0;
}

int SoftKey::openHostEnd() {
    std::lock_guard lock(mutex_);
    if (hostEnd_ < 0) {
        errno = ENODEV;
        return -1;
    }
    // The caller gets a duplicate to close on its own. Duplicates keep the socket open, which is
    // why unplug() shuts the connection down as well as closing its descriptors.
    return ::fcntl(hostEnd_, F_DUPFD_CLOEXEC, 0);
}

void SoftKey::serve(int descriptor, int wake) {
    std::array<std::uint8_t, 65> report{};
    while (true) {
        int timeout;
        {
            std::lock_guard lock(mutex_);
            // While the user is awaited the clock is looked at often, so that
            // a manual clock moved by a test is seen soon.
            timeout = hid_.isWaitingForUser() ? 5 : -1;
        }
        pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
        const int ready = ::poll(watched, 2, timeout);
        // An interrupted poll leaves the events at zero, so the round just goes on to the tick.
        if (ready < 0 && errno != EINTR) return;
        // The wake signal comes before a waiting report, so nothing more is answered once
        // unplugging has begun.
        if (watched[1].revents) return;
        std::lock_guard lock(mutex_);
        if (ready > 0 && (watched[0].revents & POLLIN)) {
            // The lock is held here, so the receive must not block.
            const auto got = ::recv(descriptor, report.data(), report.size(), MSG_DONTWAIT);
            if (got == 0) return;
            if (got > 0) hid_.receive(report.data(), static_cast<std::size_t>(got));
        } else if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR))) {
            return;
        }
        hid_.tick();
        changed_.notify_all();
    }
}

// Called with the lock held, on the key's thread.
void SoftKey::sendReport(const SoftKeyHid::Report& report) {
    // A report is dropped rather than waited for when the socket is full, since the lock is held;
    // a closed host end must not raise SIGPIPE.
    if (keyEnd_ >= 0) ::send(keyEnd_, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void SoftKey::setTouch(Touch touch) {
    std::lock_guard lock(mutex_);
    script_.touch = touch;
}

void SoftKey::setFingerprint(Fingerprint fingerprint) {
    std::lock_guard lock(mutex_);
    script_.fingerprint = fingerprint;
}

void SoftKey::answerNextWith(std::uint8_t status, std::optional<std::uint8_t> onlyFor) {
    std::lock_guard lock(mutex_);
    script_.nextStatus = status;
    script_.nextStatusFor = onlyFor;
}

bool SoftKey::isWaitingForUser() const {
    std::lock_guard lock(mutex_);
    return hid_.isWaitingForUser();
}

bool SoftKey::waitUntilWaitingForUser(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return hid_.isWaitingForUser(); });
}

std::optional<std::string> SoftKey::pin() const {
    std::lock_guard lock(mutex_);
    return ctap2_.clientPin().pin();
}

int SoftKey::pinRetries() const {
    std::lock_guard lock(mutex_);
    return ctap2_.clientPin().pinRetries();
}

int SoftKey::uvRetries() const {
    std::lock_guard lock(mutex_);
    return ctap2_.clientPin().uvRetries();
}

std::vector<StoredCredential> SoftKey::credentials() const {
    std::lock_guard lock(mutex_);
    return ctap2_.credentials().all();
}

Bytes SoftKey::largeBlobArray() const {
    std::lock_guard lock(mutex_);
    return ctap2_.largeBlobArray();
}

std::vector<SeenCommand> SoftKey::commandsSeen() const {
    std::lock_guard lock(mutex_);
    return script_.seen;
}

std::vector<std::string> SoftKeyDevices::fidoDevicePaths() {
    ++lookups_;
    return key_->isPlugged() ? std::vector<std::string>{path} : std::vector<std::string>{};
}

int SoftKeyDevices::open(const std::string& requested) {
    if (requested != path) {
        errno = ENOENT;
        return -1;
    }
    return key_->openHostEnd();
}

std::shared_ptr<void> SoftKeyDevices::onRemoval(const std::string&, std::function<void()> removed) {
    auto watcher = std::make_shared<std::function<void()>>(std::move(removed));
    {
        std::lock_guard lock(watchers_->mutex);
        watchers_->list.push_back(watcher);
    }
    // The answer keeps the watch: once it is dropped the callback is not called.
    return std::shared_ptr<void>(watcher.get(), [watchers = watchers_, watcher](void*) {
        std::lock_guard lock(watchers->mutex);
        std::erase(watchers->list, watcher);
    });
}

void SoftKeyDevices::unplug() {
    key_->unplug();
    // The list is copied so that callbacks run without the lock: one that drops its own watch
    // takes that lock again in the watch's deleter.
    std::vector<std::shared_ptr<std::function<void()>>> watchers;
    {
        std::lock_guard lock(watchers_->mutex);
        watchers = watchers_->list;
    }
    for (auto& watcher : watchers) (*watcher)();
}

}  // namespace softkey
