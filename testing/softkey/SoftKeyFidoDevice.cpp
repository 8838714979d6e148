/*
 * Opens libfido2 on the host end of a software key through four callbacks over a plain descriptor.
 * The constructor goes as far as it can and records the outcome in openResult_, which callers
 * check before using the device. The descriptor reaches ioOpen through a thread-local variable,
 * since that callback is given only a path.
 */
#include <OrvexSDKKit/testing/softkey/SoftKeyFidoDevice.h>

#include <poll.h>
#include <unistd.h>

#include <mutex>

namespace softkey {

namespace {

thread_local int openingDescriptor = -1;

void* ioOpen(const char*) { return new int(openingDescriptor); }
// Frees only the heap copy made by ioOpen; the descriptor itself stays open until the destructor
// closes it.
void ioClose(void* handle) { delete static_cast<int*>(handle); }
int ioRead(void* handle, unsigned char* buffer, std::size_t length, int milliseconds) {
    const int descriptor = *static_cast<int*>(handle);
    pollfd watched{descriptor, POLLIN, 0};
    // libfido2's "forever" is bounded here, so that a broken key fails a test
    // instead of hanging it.
    if (::poll(&watched, 1, milliseconds < 0 ? 60000 : milliseconds) <= 0) return -1;
    const auto got = ::read(descriptor, buffer, length);
    // End of file counts as a failure, like a timeout.
    return got <= 0 ? -1 : static_cast<int>(got);
}
int ioWrite(void* handle, const unsigned char* buffer, std::size_t length) {
    return static_cast<int>(::write(*static_cast<int*>(handle), buffer, length));
}
const fido_dev_io_t plainIO = {ioOpen, ioClose, ioRead, ioWrite};

}  // namespace

SoftKeyFidoDevice::SoftKeyFidoDevice(SoftKey& key) : descriptor_(key.openHostEnd()), device_(fido_dev_new()) {
    static std::once_flag once;
    std::call_once(once, [] { fido_init(0); });
    openResult_ = fido_dev_set_io_functions(device_, &plainIO);
    if (openResult_ != FIDO_OK) return;
    openingDescriptor = descriptor_;
    openResult_ = fido_dev_open(device_, "softkey");
    openingDescriptor = -1;
}

SoftKeyFidoDevice::~SoftKeyFidoDevice() {
    if (openResult_ == FIDO_OK) fido_dev_close(device_);
    fido_dev_free(&device_);
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace softkey
