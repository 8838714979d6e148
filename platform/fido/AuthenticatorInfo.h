#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::fido {

// A key's answer to CTAP2 authenticatorGetInfo.
struct ORVEXSDKKIT_EXPORT AuthenticatorInfo {
    std::vector<std::string> versions;
    std::vector<std::string> extensions;
    std::array<std::uint8_t, 16> aaguid{};
    // The options map: "rk", "up", "uv", "clientPin", ... with their values.
    std::map<std::string, bool> options;
    std::optional<std::uint64_t> maxMsgSize;
    std::vector<std::uint64_t> pinUvAuthProtocols;
    // Member 0x0D (CTAP 2.1), when the key reports it.
    std::optional<std::uint64_t> minPINLength;

    // The option's value, or nothing when the key does not list it.
    std::optional<bool> option(const std::string& name) const;

    bool operator==(const AuthenticatorInfo&) const = default;
};

}  // namespace platform::fido
