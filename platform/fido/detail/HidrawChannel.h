#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/fido/detail/CtapHidAnswerGuard.h>

namespace platform::fido::detail {

// The byte pipe under libfido2: one HID device descriptor, read with poll so
// that wake() ends a pending read at once (cancel and close), with every wait
// bounded, since a wedged key would otherwise keep a read waiting forever.
// Every report read passes CtapHidAnswerGuard first: a refused answer ends
// the read with an error, and libfido2 never sees it.
class HidrawChannel {
public:
    // Takes ownership of `descriptor`. `gone` is called (on the reading or
    // writing thread) when the device turns out to be gone.
    HidrawChannel(int descriptor, std::function<void()> gone);
    ~HidrawChannel();
    HidrawChannel(const HidrawChannel&) = delete;
    HidrawChannel& operator=(const HidrawChannel&) = delete;

    // libfido2's I/O contract: bytes read or written, or -1. A negative
    // `milliseconds` (libfido2's "wait forever") waits at most readLimit().
    int read(unsigned char* buffer, std::size_t length, int milliseconds);
    int write(const unsigned char* buffer, std::size_t length);

    // Ends the pending read and every later one, until the channel is gone.
    void wake();
    bool isWoken() const { return woken_.load(); }
    bool isGone() const { return gone_.load(); }

    // Sees every report read, on the reading thread, before libfido2 does:
    // keepalives carry the key's status. Empty to stop.
    void setReportObserver(std::function<void(const unsigned char*, std::size_t)> observer);

    // Why the key's answer to the last request was refused, once.
    std::optional<std::string> takeRefusal() { return guard_.takeRefusal(); }

    void setReadLimit(int milliseconds) { readLimit_.store(milliseconds); }
    int readLimit() const { return readLimit_.load(); }

private:
    int readReport(unsigned char* buffer, std::size_t length, int timeout);
    void markGone();

    int descriptor_;
    int wakeDescriptor_;
    std::function<void()> onGone_;
    std::atomic<bool> woken_{false};
    std::atomic<bool> gone_{false};
    std::atomic<int> readLimit_{3000};
    std::mutex observerMutex_;
    std::function<void(const unsigned char*, std::size_t)> observer_;
    CtapHidAnswerGuard guard_;
};

}  // namespace platform::fido::detail
