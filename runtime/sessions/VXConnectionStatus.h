#pragma once

#include <cstdint>
#include <optional>

// A session's connection status. 0 is a new session's; what 1 to 3 mean is
// agreed between the plug-in that sets them and the host that draws them.
enum class VXConnectionStatus : std::uint64_t {
    status0 = 0,
    status1 = 1,
    status2 = 2,
    status3 = 3,
};

inline std::optional<VXConnectionStatus> VXConnectionStatusFromRawValue(std::uint64_t rawValue) {
    if (rawValue > 3) return std::nullopt;
    return static_cast<VXConnectionStatus>(rawValue);
}
