#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::fido {

// Where security keys come from: the machine's hidraw nodes, found and watched
// through udev, or a test's own devices.
class ORVEXSDKKIT_EXPORT HidDeviceSource {
public:
    virtual ~HidDeviceSource() = default;

    // The device paths of the FIDO devices present now, in a stable order.
    virtual std::vector<std::string> fidoDevicePaths() = 0;
    // A descriptor (close-on-exec) that reads whole input reports and writes
    // whole output reports with their report ID first; -1 with errno set when
    // the device cannot be opened.
    virtual int open(const std::string& path) = 0;
    // Calls `removed` (on any thread) when the device at `path` goes away, for
    // as long as the answer is kept.
    virtual std::shared_ptr<void> onRemoval(const std::string& path, std::function<void()> removed) = 0;

    // The machine's hidraw devices.
    static std::shared_ptr<HidDeviceSource> system();
};

}  // namespace platform::fido
