#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace discoverydetail {

// The picker's search: the text trimmed of white space and line breaks,
// found anywhere in a name without regard to letter case as the current
// locale writes it; accents count.
class ComputerSearch {
public:
    explicit ComputerSearch(std::string_view text);
    ~ComputerSearch();
    ComputerSearch(const ComputerSearch&) = delete;
    ComputerSearch& operator=(const ComputerSearch&) = delete;

    // Nothing left after trimming: every name is shown.
    bool isEmpty() const { return pattern_.empty(); }
    bool matches(std::string_view name) const;

private:
    struct Comparable;
    std::string pattern_;
    std::unique_ptr<Comparable> comparable_;
};

// The text without white space and line breaks at either end.
std::string trimmedOfWhitespaceAndNewlines(std::string_view text);

}  // namespace discoverydetail
