/*
 * Builds connection type records and supplies four shared ones, each made from the identifier and
 * name constants in the class.
 */
#include <OrvexSDKKit/runtime/hostrecords/VXTerminalConnectionType.h>

namespace {

using TypePtr = std::shared_ptr<VXTerminalConnectionType>;

// The pointer is allocated and never deleted, so the record stays usable while other static
// objects are being destroyed at exit. Each call makes a new record; the callers' static
// references are what limit it to one per type.
TypePtr& sharedType(const char* connectionType, const char* nonLocalizedName) {
    return *new TypePtr(std::make_shared<VXTerminalConnectionType>(connectionType, nonLocalizedName));
}

}  // namespace

VXTerminalConnectionType::VXTerminalConnectionType(std::string connectionType, std::string nonLocalizedName)
    : connectionType_(std::move(connectionType)), nonLocalizedName_(std::move(nonLocalizedName)) {}

TypePtr VXTerminalConnectionType::ssh() {
    static auto& type = sharedType(sshConnectionType, sshNonLocalizedName);
    return type;
}

TypePtr VXTerminalConnectionType::telnet() {
    static auto& type = sharedType(telnetConnectionType, telnetNonLocalizedName);
    return type;
}

TypePtr VXTerminalConnectionType::serialPort() {
    static auto& type = sharedType(serialPortConnectionType, serialPortNonLocalizedName);
    return type;
}

TypePtr VXTerminalConnectionType::custom() {
    static auto& type = sharedType(customConnectionType, customNonLocalizedName);
    return type;
}
