#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// The index that searches give when they find nothing: the largest signed
// integer, as on the platform.
inline constexpr std::int64_t notFound = std::numeric_limits<std::int64_t>::max();

}  // namespace platform
