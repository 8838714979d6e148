#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// The connection type of a terminal connection: an identifier and a display
// name that is not localised. Immutable; two records with equal strings are
// still different objects.
class ORVEXSDKKIT_EXPORT VXTerminalConnectionType : public platform::Object {
public:
    VXTerminalConnectionType(std::string connectionType, std::string nonLocalizedName);
    VXTerminalConnectionType() = delete;

    static constexpr const char* sshConnectionType = "ssh";
    static constexpr const char* sshNonLocalizedName = "SSH";
    static constexpr const char* telnetConnectionType = "telnet";
    // The same lower-case text as the identifier, not "Telnet".
    static constexpr const char* telnetNonLocalizedName = "telnet";
    static constexpr const char* serialPortConnectionType = "serial";
    static constexpr const char* serialPortNonLocalizedName = "Serial Port";
    static constexpr const char* customConnectionType = "custom";
    static constexpr const char* customNonLocalizedName = "Custom Commands";

    // Shared instances, created on first use and the same object every time.
    static std::shared_ptr<VXTerminalConnectionType> ssh();
    static std::shared_ptr<VXTerminalConnectionType> telnet();
    static std::shared_ptr<VXTerminalConnectionType> serialPort();
    static std::shared_ptr<VXTerminalConnectionType> custom();

    const std::string& connectionType() const { return connectionType_; }
    const std::string& nonLocalizedName() const { return nonLocalizedName_; }

private:
    std::string connectionType_;
    std::string nonLocalizedName_;
};
