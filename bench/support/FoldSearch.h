#pragma once

#include <string>
#include <vector>

namespace bench {

// What a user would write to filter texts without regard to case: each text
// folded with ICU and searched for the folded pattern. How many hold it.
std::size_t countFoldedMatches(const std::vector<std::string>& texts, const std::string& pattern);

}  // namespace bench
