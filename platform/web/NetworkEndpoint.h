#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A port that a connection can be made to; port 0 names none.
class ORVEXSDKKIT_EXPORT NetworkPort {
public:
    static std::optional<NetworkPort> make(std::uint16_t value);
    std::uint16_t value() const { return value_; }
    friend bool operator==(const NetworkPort&, const NetworkPort&) = default;

private:
    explicit NetworkPort(std::uint16_t value) : value_(value) {}
    std::uint16_t value_;
};

// A host and port to connect to.
class ORVEXSDKKIT_EXPORT NetworkEndpoint {
public:
    // The low-level constructor: a host name or IP address and a decimal
    // port, each checked for form; none when either cannot name an endpoint.
    static std::optional<NetworkEndpoint> createHost(std::string_view host, std::string_view port);
    // An endpoint from a host text and a port made before; the host text is
    // taken as it is.
    static NetworkEndpoint hostPort(std::string host, NetworkPort port);

    const std::string& host() const { return host_; }
    NetworkPort port() const { return port_; }
    friend bool operator==(const NetworkEndpoint&, const NetworkEndpoint&) = default;

private:
    NetworkEndpoint(std::string host, NetworkPort port) : host_(std::move(host)), port_(port) {}
    std::string host_;
    NetworkPort port_;
};

}  // namespace platform
