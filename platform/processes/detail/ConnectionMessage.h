#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::detail {

// A message between the two ends of a connection: a list of texts.
std::string encodeConnectionMessage(const std::vector<std::string>& fields);
// Nothing when the message is not well formed; it comes from another process.
std::optional<std::vector<std::string>> decodeConnectionMessage(const std::string& message);

}  // namespace platform::detail
