#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// A composite format with `placeholders` "{n}" placeholders between words,
// and the arguments it takes.
std::string compositeFormat(std::size_t placeholders);
std::vector<std::string> compositeArguments(std::size_t placeholders);

// A folder that stays until the program ends, for files a benchmark reads.
std::string scratchFolder(const std::string& name);

}  // namespace bench
