#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace discoverydetail {

// The picker's search: the text trimmed of white space and line breaks,
// found anywhere in a name without regard to letter case as the current
// locale writes it; accents count.
class ComputerSearch {
public:
    explicit ComputerSearch(std::string_view text);

    // Nothing left after trimming: every name is shown.
    bool isEmpty() const { return pattern_.empty(); }
    bool matches(std::string_view name) const;

private:
    std::string pattern_;
    std::vector<std::string> comparablePattern_;
};

// The text without white space and line breaks at either end.
std::string trimmedOfWhitespaceAndNewlines(std::string_view text);

}  // namespace discoverydetail
