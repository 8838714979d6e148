#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>

// A serial device: its name ("ttyUSB0") and the path of its device file
// ("/dev/ttyUSB0"); immutable.
class ORVEXSDKKIT_EXPORT VXSerialPort : public platform::Object {
public:
    VXSerialPort() = delete;
    VXSerialPort(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // Every serial device present now, in the device registry's order; a
    // device without a name or a path is left out, and a registry that
    // fails gives an empty list. Asked anew at every call.
    static std::vector<std::shared_ptr<VXSerialPort>> serialPorts();

private:
    std::string name_;
    std::string path_;
};
