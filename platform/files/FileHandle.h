#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

namespace detail {
class Descriptor;
struct ReadabilityWatch;
}  // namespace detail

// An open file descriptor, read without blocking. A readability handler
// watches the descriptor on a background thread of its own.
class ORVEXSDKKIT_EXPORT FileHandle : public Object {
public:
    static constexpr std::size_t defaultReadLimit = 64 * 1024;

    // Takes ownership of the descriptor.
    explicit FileHandle(int descriptor);
    ~FileHandle() override;

    // -1 once closed.
    int fileDescriptor() const;

    // What the descriptor holds now, at most `limit` bytes, without waiting.
    // Empty when nothing is there or at the end of the file (atEndOfFile()
    // tells which).
    Data readAvailableData(std::size_t limit = defaultReadLimit);
    // How many bytes can be read now.
    std::size_t bytesAvailable() const;
    bool atEndOfFile() const;
    // Writes all of the data, waiting while the other end is full; false when
    // the descriptor refuses it.
    bool writeData(const Data& data);

    // Lets go of the descriptor; later reads give nothing. A watcher that is
    // still finishing keeps the descriptor open until it has stopped.
    void closeFile();

    // Calls the handler on a background thread whenever the descriptor can be
    // read; the handler is expected to read. Once the end of the file has been
    // read the handler is not called again, so an end of file is reported
    // once. Setting none stops watching: no call starts after that, while a
    // call already running finishes.
    void setReadabilityHandler(std::function<void(FileHandle&)> handler);
    // Waits for a handler call running on another thread to finish, also
    // after the handler has been set to none.
    void waitForReadabilityHandler();

private:
    void stopWatching();

    mutable std::mutex mutex_;
    std::shared_ptr<detail::Descriptor> descriptor_;
    std::shared_ptr<detail::ReadabilityWatch> watch_;
    // The watcher thread owns its state; this sees it until the thread ends.
    std::weak_ptr<detail::ReadabilityWatch> stoppedWatch_;
    bool atEndOfFile_ = false;
};

// A one-way channel: what is written to one handle is read from the other.
// Both descriptors are closed on execution of another program, so a child
// inherits only the ends it is explicitly given. The reading end does not
// block.
class ORVEXSDKKIT_EXPORT Pipe : public Object {
public:
    // Raises an error in the POSIX domain when the system has no descriptors
    // left.
    Pipe();

    const std::shared_ptr<FileHandle>& fileHandleForReading() const { return reading_; }
    const std::shared_ptr<FileHandle>& fileHandleForWriting() const { return writing_; }

private:
    std::shared_ptr<FileHandle> reading_;
    std::shared_ptr<FileHandle> writing_;
};

}  // namespace platform
