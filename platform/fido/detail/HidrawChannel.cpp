/*
 * Carries reports between libfido2 and one HID descriptor, with an eventfd polled beside it so
 * that another thread can end a wait. A report read goes to the answer guard, then to the
 * observer, then to the caller, while a request is shown to the guard before it is sent. The woken
 * and gone flags are never cleared here, so once either is set, reads and writes fail at once.
 */
#include <OrvexSDKKit/platform/fido/detail/HidrawChannel.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform::fido::detail {

HidrawChannel::HidrawChannel(int descriptor, std::function<void()> gone)
    : descriptor_(descriptor), wakeDescriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), onGone_(std::move(gone)) {}

HidrawChannel::~HidrawChannel() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (wakeDescriptor_ >= 0) ::close(wakeDescriptor_);
}

void HidrawChannel::wake() {
    // Set before the eventfd is written, so that a reader roused by poll already finds it true.
    woken_.store(true);
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeDescriptor_, &one, sizeof one);
}

void HidrawChannel::markGone() {
    // The exchange lets one caller through, so the callback runs once even if a read and a write
    // both find the device gone.
    if (!gone_.exchange(true) && onGone_) onGone_();
}

int HidrawChannel::read(unsigned char* buffer, std::size_t length, int milliseconds) {
    const int limit = readLimit();
    // With a limit of 3000, a request of -1 or 5000 waits 3000 and one of 200 waits 200; a
    // negative limit leaves the request as it is.
    const int timeout = milliseconds < 0 ? limit : (limit < 0 ? milliseconds : std::min(milliseconds, limit));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout, 0));
    // Frames left of an answer given up are skipped within the same wait.
    for (bool first = true;; first = false) {
        int left = timeout;
        if (timeout >= 0) {
            const auto now = std::chrono::steady_clock::now();
            left = now >= deadline
                       ? 0
                       : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
            // A timeout of 0 still gets its first poll; only a retry after a skipped frame gives
            // up here.
            if (!first && left == 0) return -1;
        }
        const int got = readReport(buffer, length, left);
        if (got < 0) return -1;
        const auto verdict = guard_.received(buffer, static_cast<std::size_t>(got));
        if (verdict == CtapHidAnswerGuard::Verdict::skip) continue;
        if (verdict == CtapHidAnswerGuard::Verdict::refuse) return -1;
        std::lock_guard lock(observerMutex_);
        if (observer_) observer_(buffer, static_cast<std::size_t>(got));
        return got;
    }
}

// One report, or -1: woken, timed out, failed, or the device gone (a hang-up,
// a removed node, or the end of a test's pipe), which every later read and
// write then sees at once.
int HidrawChannel::readReport(unsigned char* buffer, std::size_t length, int timeout) {
    if (woken_.load() || gone_.load() || descriptor_ < 0) return -1;
    pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}};
    int ready;
    do {
        ready = ::poll(watched, 2, timeout);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0 || woken_.load()) return -1;
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
        markGone();
        return -1;
    }
    ssize_t got;
    do {
        got = ::read(descriptor_, buffer, length);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        if (errno == ENODEV || errno == EIO) markGone();
        return -1;
    }
    if (got == 0) {
        markGone();
        return -1;
    }
    return static_cast<int>(got);
}

void HidrawChannel::setReportObserver(std::function<void(const unsigned char*, std::size_t)> observer) {
    // read() holds this lock while it calls the observer, so an observer must not call this
    // itself, or it would deadlock.
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

int HidrawChannel::write(const unsigned char* buffer, std::size_t length) {
    if (woken_.load() || gone_.load() || descriptor_ < 0) return -1;
    // Told before the write, so that the guard knows the request before the key can answer it.
    guard_.sent(buffer, length);
    ssize_t sent;
    do {
        sent = ::write(descriptor_, buffer, length);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        if (errno == ENODEV || errno == EIO || errno == EPIPE || errno == ECONNRESET) markGone();
        return -1;
    }
    return static_cast<int>(sent);
}

}  // namespace platform::fido::detail
