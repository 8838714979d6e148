#pragma once

#include <optional>
#include <string>

namespace passkeys::detail {

// Overwrites a PIN's characters before its buffer is given back.
void wipe(std::string& text);
void wipe(std::optional<std::string>& text);

}  // namespace passkeys::detail
