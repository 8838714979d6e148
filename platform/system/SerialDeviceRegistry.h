#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One serial device as the system's device registry describes it: the
// device's name ("ttyUSB0") and the path of its device file
// ("/dev/ttyUSB0"); either may be missing.
struct ORVEXSDKKIT_EXPORT SerialDeviceRecord {
    std::optional<std::string> ttyDevice;
    std::optional<std::string> calloutDevice;
};

// The serial devices present now, in the registry's order. The system's
// registry reads the kernel's device database (udev); tests install one of
// their own, so that nothing depends on the machine's hardware.
class ORVEXSDKKIT_EXPORT SerialDeviceRegistry {
public:
    virtual ~SerialDeviceRegistry() = default;
    virtual std::vector<SerialDeviceRecord> serialDevices() const = 0;

    static std::shared_ptr<SerialDeviceRegistry> system();
    // The registry in use: the system's unless one was installed.
    static std::shared_ptr<SerialDeviceRegistry> shared();
    // Installs a registry; null restores the system's.
    static void setShared(std::shared_ptr<SerialDeviceRegistry> registry);
};

}  // namespace platform
