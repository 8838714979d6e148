#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <exception>

namespace platform {

// Thrown by the task runtime's own waits (sleep, checkCancellation) when the
// task they run in was cancelled.
class ORVEXSDKKIT_EXPORT CancellationError : public std::exception {
public:
    const char* what() const noexcept override;
};

}  // namespace platform
