/*
 * Reads, writes and watches a descriptor that the handle shares with its watcher thread. The mutex
 * guards the handle's fields and is released before reads, writes and handler calls, so a handler
 * may use the handle freely. A watcher sleeps in poll on the descriptor and on an eventfd;
 * stopping marks the watch, clears its handler and signals the eventfd. Nothing joins the thread,
 * which is why it owns all it needs.
 */
#include <OrvexSDKKit/platform/files/FileHandle.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <OrvexSDKKit/platform/base/PosixError.h>
#include <OrvexSDKKit/platform/files/detail/CallbackSlot.h>
#include <OrvexSDKKit/platform/files/detail/Descriptor.h>

namespace platform {

namespace detail {

// What a watcher thread needs, owned by the thread so that the handle may go
// away (even from inside its own handler) while the thread winds down.
struct ReadabilityWatch {
    // Shared so that the descriptor number cannot be closed and reused while the thread still
    // polls it.
    std::shared_ptr<Descriptor> descriptor;
    Descriptor wake{::eventfd(0, EFD_CLOEXEC)};
    // Weak, so that watching alone does not keep the handle alive.
    std::weak_ptr<FileHandle> handle;
    CallbackSlot<FileHandle&> handler;
    std::atomic<bool> stopped{false};

    void stop() {
        // Set before the eventfd is written, so the thread finds the flag when it wakes.
        stopped = true;
        handler.clear();
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wake.get(), &one, sizeof one);
    }

    void run() {
        while (!stopped) {
            pollfd fds[2] = {{descriptor->get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
            int ready = ::poll(fds, 2, -1);
            if (ready < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (stopped || fds[1].revents != 0) return;
            // An invalid descriptor would make poll return at once every time, and the loop would
            // spin.
            if (fds[0].revents & POLLNVAL) return;
            // Hang-ups and errors are reported without being asked for. They go on to the handler
            // too, whose read then finds the end.
            if (fds[0].revents == 0) continue;
            // Holds the handle for the length of the call. If this becomes the last reference, the
            // destructor runs on this thread, which works because stopping only signals.
            auto owner = handle.lock();
            if (!owner || !handler.call(*owner)) return;
            // A descriptor at its end stays ready, so going on would call the handler without
            // pause.
            if (owner->atEndOfFile()) return;
        }
    }
};

}  // namespace detail

FileHandle::FileHandle(int descriptor) : descriptor_(std::make_shared<detail::Descriptor>(descriptor)) {}

FileHandle::~FileHandle() { stopWatching(); }

int FileHandle::fileDescriptor() const {
    std::lock_guard lock(mutex_);
    return descriptor_ ? descriptor_->get() : -1;
}

Data FileHandle::readAvailableData(std::size_t limit) {
    int fd = fileDescriptor();
    // A limit of 0 must not reach read(): its result of 0 would be taken for the end of the file.
    if (fd < 0 || limit == 0) return {};
    std::vector<std::uint8_t> buffer(limit);
    while (true) {
        ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count > 0) {
            buffer.resize(static_cast<std::size_t>(count));
            return Data(std::move(buffer));
        }
        if (count < 0 && errno == EINTR) continue;
        // Errors other than "nothing there yet" also count as the end, which stops the watcher
        // from repeating a failing read.
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            std::lock_guard lock(mutex_);
            atEndOfFile_ = true;
        }
        return {};
    }
}

std::size_t FileHandle::bytesAvailable() const {
    int fd = fileDescriptor();
    int count = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &count) != 0 || count < 0) return 0;
    return static_cast<std::size_t>(count);
}

bool FileHandle::atEndOfFile() const {
    std::lock_guard lock(mutex_);
    return atEndOfFile_;
}

// Continues after partial writes: if 4096 of 10000 bytes are taken, the next write starts at
// offset 4096. Empty data succeeds as long as the handle is open.
bool FileHandle::writeData(const Data& data) {
    int fd = fileDescriptor();
    std::size_t written = 0;
    while (fd >= 0 && written < data.size()) {
        ssize_t count = ::write(fd, data.data() + written, data.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            ::poll(&out, 1, -1);
        } else if (!(count < 0 && errno == EINTR)) {
            return false;
        }
    }
    return fd >= 0;
}

void FileHandle::closeFile() {
    // Must come before the lock, since stopWatching() takes the same non-recursive mutex.
    stopWatching();
    std::lock_guard lock(mutex_);
    descriptor_.reset();
}

void FileHandle::setReadabilityHandler(std::function<void(FileHandle&)> handler) {
    // The previous watch ends first, so a handle has at most one that is not stopped.
    stopWatching();
    if (!handler) return;
    std::lock_guard lock(mutex_);
    if (!descriptor_) return;
    auto watch = std::make_shared<detail::ReadabilityWatch>();
    watch->descriptor = descriptor_;
    // Needs a handle that is owned by a shared_ptr, as Pipe creates them.
    watch->handle = std::static_pointer_cast<FileHandle>(shared_from_this());
    watch->handler.set(std::move(handler));
    watch_ = watch;
    std::thread([watch] { watch->run(); }).detach();
}

void FileHandle::waitForReadabilityHandler() {
    std::shared_ptr<detail::ReadabilityWatch> watch;
    {
        std::lock_guard lock(mutex_);
        // After a stop the watch is reachable only through the weak pointer. Once the thread has
        // ended that is empty and there is nothing to wait for.
        watch = watch_ ? watch_ : stoppedWatch_.lock();
    }
    if (watch) watch->handler.waitForCallsOnOtherThreads();
}

void FileHandle::stopWatching() {
    std::shared_ptr<detail::ReadabilityWatch> watch;
    {
        std::lock_guard lock(mutex_);
        // Taking the watch out under the lock means that of two concurrent callers only one stops
        // it.
        watch.swap(watch_);
        if (watch) stoppedWatch_ = watch;
    }
    if (watch) watch->stop();
}

Pipe::Pipe() {
    int fds[2];
    // The flag is set as the pipe is created, so a fork and exec on another thread cannot inherit
    // the ends in between.
    if (::pipe2(fds, O_CLOEXEC) != 0) raisePosixError(errno, "Could not create a pipe");
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    reading_ = std::make_shared<FileHandle>(fds[0]);
    writing_ = std::make_shared<FileHandle>(fds[1]);
}

}  // namespace platform
