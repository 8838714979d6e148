#pragma once

#include <cstdint>

namespace platform {

// The priority class of operation queues and threads, with the platform's raw
// values. The default class has its own raw value, -1.
enum class QualityOfService : std::int64_t {
    userInteractive = 0x21,
    userInitiated = 0x19,
    utility = 0x11,
    background = 0x09,
    default_ = -1,
};

}  // namespace platform
