#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A composite format with `placeholders` "{n}" placeholders between words,
// and the arguments it takes.
std::string compositeFormat(std::size_t placeholders);
std::vector<std::string> compositeArguments(std::size_t placeholders);
// The same format done the way a user of fmt would: the arguments as a
// dynamic list, since their number is known only at run time.
std::string fmtFormat(std::string_view format, const std::vector<std::string>& arguments);

// A folder that stays until the program ends, for files a benchmark reads.
std::string scratchFolder(const std::string& name);

}  // namespace bench
