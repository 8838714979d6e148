#pragma once

namespace platform::detail {

// Owns one file descriptor and closes it when destroyed. Shared between a
// handle and the threads that watch it, so that the number is never closed
// (and reused) while a watcher still polls it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace platform::detail
