#include <OrvexSDKKit/discovery/detail/ComputerSearch.h>

#include <algorithm>
#include <vector>

#include <OrvexSDKKit/platform/text/CaseMapping.h>
#include <OrvexSDKKit/platform/text/Text.h>

namespace discoverydetail {

namespace {

bool isLineBreak(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

// Letters compared in the current locale's lower case (a Turkish user's
// "I" is the capital of dotless "ı"), then folded (final sigma, sharp s), in
// canonical form, one user-perceived character at a time, so that a base
// letter never matches the same letter with an accent.
std::vector<std::string> comparable(std::string_view text) {
    return platform::graphemeClusters(platform::foldCase(platform::lowercased(platform::canonicalDecomposition(text))));
}

}  // namespace

std::string trimmedOfWhitespaceAndNewlines(std::string_view text) {
    std::u32string scalars = platform::unicodeScalars(text);
    auto blank = [](char32_t scalar) { return platform::isPlatformWhitespace(scalar) || isLineBreak(scalar); };
    auto first = std::find_if_not(scalars.begin(), scalars.end(), blank);
    auto last = std::find_if_not(scalars.rbegin(), scalars.rend(), blank).base();
    return first < last ? platform::utf8(std::u32string_view(&*first, static_cast<std::size_t>(last - first)))
                        : std::string();
}

ComputerSearch::ComputerSearch(std::string_view text)
    : pattern_(trimmedOfWhitespaceAndNewlines(text)), comparablePattern_(comparable(pattern_)) {}

bool ComputerSearch::matches(std::string_view name) const {
    if (pattern_.empty()) return true;
    const auto text = comparable(name);
    return std::search(text.begin(), text.end(), comparablePattern_.begin(), comparablePattern_.end()) != text.end();
}

}  // namespace discoverydetail
