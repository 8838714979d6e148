/*
 * Counts the texts that contain a pattern whatever the case of either: folded turns UTF-8 into a
 * case-folded ICU string, and the pattern is folded once while each text is folded in turn.
 */
#include "support/FoldSearch.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace bench {

namespace {

icu::UnicodeString folded(const std::string& text) {
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    return unicode;
}

}  // namespace

std::size_t countFoldedMatches(const std::vector<std::string>& texts, const std::string& pattern) {
    const icu::UnicodeString foldedPattern = folded(pattern);
    std::size_t count = 0;
    for (const auto& text : texts)
        if (folded(text).indexOf(foldedPattern) >= 0) ++count;
    return count;
}

}  // namespace bench
