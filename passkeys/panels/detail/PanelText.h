#pragma once

#include <string>
#include <vector>

namespace passkeys::detail {

// `key` looked up in the framework's string table; its "%lld" placeholders
// (and positional "%n$lld") take the texts of integers, its "%@" texts.
std::string localizedFormat(const std::string& key, const std::vector<std::string>& arguments);

}  // namespace passkeys::detail
