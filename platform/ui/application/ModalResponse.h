#pragma once

#include <cstdint>

namespace platform {

// How a modal run, a sheet or a panel ended. Alerts answer 1000 and up for
// their buttons; panels answer OK or cancel.
enum class ModalResponse : std::int64_t {
    cancel = 0,
    OK = 1,
    stop = -1000,
    abort = -1001,
    continue_ = -1002,
    alertFirstButton = 1000,
    alertSecondButton = 1001,
    alertThirdButton = 1002,
};

}  // namespace platform
