#pragma once

#include <cstdint>

// Which variant of a named colour to use. A value other than the two cases can
// arrive from the host; it selects no variant.
enum class VXColorContext : std::uint64_t {
    light = 0,
    dark = 1,
};
