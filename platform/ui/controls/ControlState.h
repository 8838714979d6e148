#pragma once

#include <cstdint>

namespace platform {

// The state of a button or check box as the platform passes it: a plain
// signed integer, so that values other than the three named ones can occur.
using ControlStateValue = std::int64_t;

inline constexpr ControlStateValue controlStateOn = 1;
inline constexpr ControlStateValue controlStateOff = 0;
inline constexpr ControlStateValue controlStateMixed = -1;

}  // namespace platform
