#pragma once

#include <cstdint>
#include <optional>

// How a dashboard shows its object's data; the host and the dashboards agree
// on the meaning of the three modes.
enum class VXDashboardShowDataMode : std::int32_t {
    mode0 = 0,
    mode1 = 1,
    mode2 = 2,
};

inline std::optional<VXDashboardShowDataMode> VXDashboardShowDataModeFromRawValue(std::int32_t rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<VXDashboardShowDataMode>(rawValue);
}
