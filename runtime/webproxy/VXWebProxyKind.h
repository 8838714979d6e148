#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

// The kinds of proxy a web view can be sent through.
enum class VXWebProxyKind : std::int64_t {
    httpConnect = 0,   // HTTP CONNECT
    httpsConnect = 1,  // HTTP CONNECT over TLS
    socksV5 = 2,       // SOCKS version 5
};

ORVEXSDKKIT_EXPORT std::optional<VXWebProxyKind> VXWebProxyKindFromRawValue(std::int64_t rawValue);
constexpr std::int64_t rawValue(VXWebProxyKind kind) { return static_cast<std::int64_t>(kind); }
