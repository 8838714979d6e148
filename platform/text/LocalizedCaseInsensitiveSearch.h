#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string_view>

namespace platform {

// Finds one text inside others as a person reading in the current locale
// would: letter case does not count, accents and other marks do, and
// canonically equivalent spellings match ("e" with a combining acute and
// the precomposed "é"). The locale is the one current when the search is
// made: in Turkish, "I" is the capital of dotless "ı", not of "i". In the
// POSIX locale (a process started under LANG=C) the search follows
// English rules, as that locale's own order keeps case apart.
// Reusing one search for many texts saves setting the pattern up again;
// one thread at a time.
class ORVEXSDKKIT_EXPORT LocalizedCaseInsensitiveSearch {
public:
    explicit LocalizedCaseInsensitiveSearch(std::string_view pattern);
    ~LocalizedCaseInsensitiveSearch();
    LocalizedCaseInsensitiveSearch(const LocalizedCaseInsensitiveSearch&) = delete;
    LocalizedCaseInsensitiveSearch& operator=(const LocalizedCaseInsensitiveSearch&) = delete;

    // An empty pattern is found in no text, and nothing in an empty text.
    bool isFoundIn(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One search of the pattern in the text.
ORVEXSDKKIT_EXPORT bool localizedCaseInsensitiveContains(std::string_view text, std::string_view pattern);

}  // namespace platform
