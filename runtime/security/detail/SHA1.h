#pragma once

#include <string>

#include "platform/Data.h"

namespace vx::detail {

// SHA-1 of the whole data as 40 lower-case hexadecimal digits.
std::string sha1Hex(const platform::Data& data);

}  // namespace vx::detail
