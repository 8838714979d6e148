#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <OrvexSDKKit/platform/base/Object.h>

// One SSH port forward in PuTTY's compact notation ("L8080=server:80",
// "4R2222=host:22", "D1080"), with the matching OpenSSH arguments.
class ORVEXSDKKIT_EXPORT VXPuTTYSSHPortForward : public platform::Object {
public:
    enum class Location : std::int32_t {
        local = 0,
        remote = 1,
        dynamic = 2,
    };
    enum class IPProtocol : std::int32_t {
        any = 0,
        ipv4 = 1,
        ipv6 = 2,
    };
    static std::optional<Location> locationWithRawValue(std::int32_t rawValue);
    static std::optional<IPProtocol> ipProtocolWithRawValue(std::int32_t rawValue);

    // A local forward of nothing to nowhere, any protocol.
    VXPuTTYSSHPortForward() = default;
    VXPuTTYSSHPortForward(std::string sourcePort, std::string destination, Location location, IPProtocol ipProtocol);

    // Parses a PuTTY text. Only the empty text gives nothing: a malformed one
    // still gives a forward (a letter that lacks its "=" makes it dynamic,
    // an unknown letter makes it local, and ports are never checked).
    static std::shared_ptr<VXPuTTYSSHPortForward> portForwardWithPuTTYStringValue(std::string_view text);
    static std::shared_ptr<VXPuTTYSSHPortForward> dynamicPortForwardWithSourcePort(std::string sourcePort);

    const std::string& sourcePort() const { return sourcePort_; }
    const std::string& destination() const { return destination_; }
    Location location() const { return location_; }
    IPProtocol ipProtocol() const { return ipProtocol_; }

    // The PuTTY text; a dynamic forward never writes its destination.
    std::string puttyStringValue() const;
    // "-D port", or "-L port:host:port" and "-R ..." ("/" in place of ":"
    // for IPv6), the host and port taken from the destination's last ":".
    std::string openSSHStringValue() const;

    std::string className() const override { return "VXPuTTYSSHPortForward"; }

private:
    std::string sourcePort_;
    std::string destination_;
    Location location_ = Location::local;
    IPProtocol ipProtocol_ = IPProtocol::any;
};
