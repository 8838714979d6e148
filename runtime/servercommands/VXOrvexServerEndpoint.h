#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCredential.h>

// The management server a call goes to, with its credential. Immutable.
class ORVEXSDKKIT_EXPORT VXOrvexServerEndpoint : public platform::Object {
public:
    class Credential;

    // How the host reaches the server. The framework carries the value and
    // attaches no behaviour to it; the names only spell the raw values.
    enum class TransportProtocol : std::int64_t {
        protocol0 = 0,
        protocol1 = 1,
    };

    VXOrvexServerEndpoint(platform::UUID endpointObjectID, std::optional<std::string> hostname, std::uint16_t port,
                          TransportProtocol transportProtocol, std::shared_ptr<Credential> credential);
    // No host name, port 0, transport protocol 1, no credential.
    explicit VXOrvexServerEndpoint(platform::UUID endpointObjectID);
    VXOrvexServerEndpoint() = delete;

    const platform::UUID& endpointObjectID() const { return endpointObjectID_; }
    const std::optional<std::string>& hostname() const { return hostname_; }
    std::uint16_t port() const { return port_; }
    TransportProtocol transportProtocol() const { return transportProtocol_; }
    const std::shared_ptr<Credential>& credential() const { return credential_; }

private:
    platform::UUID endpointObjectID_;
    std::optional<std::string> hostname_;
    std::uint16_t port_;
    TransportProtocol transportProtocol_;
    std::shared_ptr<Credential> credential_;
};

// The server's side of the call has a credential type of its own.
class ORVEXSDKKIT_EXPORT VXOrvexServerEndpoint::Credential : public VXOrvexServerCredential {
public:
    using VXOrvexServerCredential::VXOrvexServerCredential;
    std::string className() const override { return "VXOrvexServerEndpointCredential"; }
};

// 0 and 1; any other raw value gives nothing.
ORVEXSDKKIT_EXPORT std::optional<VXOrvexServerEndpoint::TransportProtocol>
VXOrvexServerEndpointTransportProtocolFromRawValue(std::int64_t rawValue);
constexpr std::int64_t rawValue(VXOrvexServerEndpoint::TransportProtocol protocol) {
    return static_cast<std::int64_t>(protocol);
}
