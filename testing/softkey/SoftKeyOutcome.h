#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace softkey {

using Bytes = std::vector<std::uint8_t>;

// How a wait for the user ended.
enum class UserAction { touched, refused, timedOut };

// A command that can only finish once the user acts: a touch for presence,
// a finger on the sensor for verification. `finish` answers the reply.
struct UserWait {
    enum class Kind { presence, verification };
    Kind kind = Kind::presence;
    std::function<Bytes(UserAction)> finish;
};

// A CTAP2 reply (status byte, then CBOR), or a wait before one.
using Outcome = std::variant<Bytes, UserWait>;

inline Bytes statusReply(std::uint8_t status) { return Bytes{status}; }

}  // namespace softkey
