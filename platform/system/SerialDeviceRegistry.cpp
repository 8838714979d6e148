/*
 * Lists the machine's tty devices through udev and holds the registry that callers share. The
 * shared accessor returns an installed replacement or else the udev one, and each udev listing
 * scans afresh, keeping no state between calls.
 */
#include <OrvexSDKKit/platform/system/SerialDeviceRegistry.h>

#include <libudev.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Serial ports that the kernel lists whether or not hardware is behind them
// (the legacy 8250 placeholders) and virtual terminals (no parent device)
// are not serial devices for a user.
bool isRealSerialDevice(udev_device* device) {
    // The parent belongs to the device and is not released here.
    udev_device* parent = udev_device_get_parent(device);
    if (!parent) return false;
    const char* parentName = udev_device_get_sysname(parent);
    return !(parentName && std::strcmp(parentName, "serial8250") == 0);
}

class UdevSerialDeviceRegistry final : public SerialDeviceRegistry {
public:
    std::vector<SerialDeviceRecord> serialDevices() const override {
        std::vector<SerialDeviceRecord> records;
        udev* context = udev_new();
        // Failing to get a udev context gives an empty list, the same as no devices.
        if (!context) return records;
        udev_enumerate* enumeration = udev_enumerate_new(context);
        if (enumeration && udev_enumerate_add_match_subsystem(enumeration, "tty") >= 0 &&
            udev_enumerate_scan_devices(enumeration) >= 0) {
            udev_list_entry* entry = nullptr;
            udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration)) {
                udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
                // A device can vanish between the scan and this lookup; it is skipped.
                if (!device) continue;
                if (isRealSerialDevice(device)) {
                    SerialDeviceRecord record;
                    if (const char* name = udev_device_get_sysname(device)) record.ttyDevice = name;
                    if (const char* node = udev_device_get_devnode(device)) record.calloutDevice = node;
                    records.push_back(std::move(record));
                }
                udev_device_unref(device);
            }
        }
        // Released only after the loop, because the list entries belong to the enumeration.
        if (enumeration) udev_enumerate_unref(enumeration);
        udev_unref(context);
        return records;
    }
};

std::atomic<std::shared_ptr<SerialDeviceRegistry>>& installed() {
    // Never destroyed, so that code running during program exit can still use it.
    static auto& registry = *new std::atomic<std::shared_ptr<SerialDeviceRegistry>>();
    return registry;
}

}  // namespace

std::shared_ptr<SerialDeviceRegistry> SerialDeviceRegistry::system() {
    static auto& registry = *new std::shared_ptr<SerialDeviceRegistry>(std::make_shared<UdevSerialDeviceRegistry>());
    return registry;
}

std::shared_ptr<SerialDeviceRegistry> SerialDeviceRegistry::shared() {
    // Loaded once, so that a concurrent reset to null cannot come between the test and the return.
    if (auto registry = installed().load()) return registry;
    return system();
}

void SerialDeviceRegistry::setShared(std::shared_ptr<SerialDeviceRegistry> registry) {
    installed().store(std::move(registry));
}

}  // namespace platform
