#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A table of localized texts: the contents of one ".strings" file, either in
// the text form
//     /* comment */ "key" = "value"; "key only";   // a key that is its own value
// (UTF-8, or UTF-16 with a byte-order mark) or as an XML property list whose
// top is a dictionary of strings.
class ORVEXSDKKIT_EXPORT StringTable {
public:
    StringTable() = default;

    // Reads a table. A malformed table keeps the entries before the fault and
    // describes the fault in `problem` (left empty when the table is sound).
    static StringTable parse(std::string_view bytes, std::string* problem = nullptr);

    std::optional<std::string> lookup(const std::string& key) const;
    std::size_t size() const { return entries_.size(); }
    // Takes the entries of `fallback` whose keys this table lacks, so that
    // one look-up here answers as this table, then the fallback, would.
    void addEntriesMissingFrom(const StringTable& fallback);

private:
    std::unordered_map<std::string, std::string> entries_;
};

// The user's preferred languages, most preferred first, as language tags
// ("de-CH", "pt-BR", "fr"). From the environment the way gettext reads it:
// the colon-separated LANGUAGE list, then LC_ALL, LC_MESSAGES or LANG;
// LANGUAGE counts only when the locale is not "C" or "POSIX". Empty when the
// user asked for no language at all.
ORVEXSDKKIT_EXPORT std::vector<std::string> preferredLanguages();
// A host (or a test) that knows better sets its own; nothing restores the
// environment's.
ORVEXSDKKIT_EXPORT void setPreferredLanguages(std::optional<std::vector<std::string>> languages);

// Where malformed tables are reported (the file's path and what is wrong);
// by default to the system log. An empty function restores the default.
using StringTableProblemHandler = std::function<void(const std::string& path, const std::string& problem)>;
ORVEXSDKKIT_EXPORT void setStringTableProblemHandler(StringTableProblemHandler handler);
ORVEXSDKKIT_EXPORT void reportStringTableProblem(const std::string& path, const std::string& problem);

}  // namespace platform
