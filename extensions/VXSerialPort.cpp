/*
 * Lists serial ports from the device registry, taking each record's TTY device as the port's name
 * and its callout device as the path, and keeps nothing between calls.
 */
#include <OrvexSDKKit/extensions/VXSerialPort.h>

#include <OrvexSDKKit/platform/system/SerialDeviceRegistry.h>

std::vector<std::shared_ptr<VXSerialPort>> VXSerialPort::serialPorts() {
    std::vector<std::shared_ptr<VXSerialPort>> ports;
    auto registry = platform::SerialDeviceRegistry::shared();
    if (!registry) return ports;
    for (const auto& record : registry->serialDevices())
        if (record.ttyDevice && record.calloutDevice)
            ports.push_back(std::make_shared<VXSerialPort>(*record.ttyDevice, *record.calloutDevice));
    return ports;
}
