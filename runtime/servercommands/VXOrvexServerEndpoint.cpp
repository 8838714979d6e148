/*
 * Holds where a server call goes and converts raw numbers to the transport protocol. Values are
 * stored as given, without checks, so the host name and the credential may both be absent and
 * readers have to test for that.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerEndpoint.h>

#include <utility>

VXOrvexServerEndpoint::VXOrvexServerEndpoint(platform::UUID endpointObjectID, std::optional<std::string> hostname,
                                             std::uint16_t port, TransportProtocol transportProtocol,
                                             std::shared_ptr<Credential> credential)
    : endpointObjectID_(endpointObjectID),
      hostname_(std::move(hostname)),
      port_(port),
      transportProtocol_(transportProtocol),
      credential_(std::move(credential)) {}

VXOrvexServerEndpoint::VXOrvexServerEndpoint(platform::UUID endpointObjectID)
    : VXOrvexServerEndpoint(endpointObjectID, std::nullopt, 0, TransportProtocol::protocol1, nullptr) {}

std::optional<VXOrvexServerEndpoint::TransportProtocol> VXOrvexServerEndpointTransportProtocolFromRawValue(
    std::int64_t value) {
    // Checked before the cast, which would accept any number: 1 gives protocol1, while 2 would
    // become a value matching no enumerator.
    if (value == 0 || value == 1) return static_cast<VXOrvexServerEndpoint::TransportProtocol>(value);
    return std::nullopt;
}
