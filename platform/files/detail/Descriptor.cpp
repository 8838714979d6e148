/*
 * Closes the owned descriptor on destruction, skipping negative numbers, which stand for none.
 */
#include <OrvexSDKKit/platform/files/detail/Descriptor.h>

#include <unistd.h>

namespace platform::detail {

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform::detail
