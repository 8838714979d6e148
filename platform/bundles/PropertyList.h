#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads the top-level dictionary of an XML property list, keeping the entries
// whose values are scalars (strings, numbers, true/false) as text. Enough for
// a bundle's information property list; nested containers are skipped.
// Nothing when the text is not a property list with a dictionary at its top.
ORVEXSDKKIT_EXPORT std::optional<std::map<std::string, std::string>> readPropertyListDictionary(std::string_view xml);

// The same entries with the kind of each value ("string", "integer", "real",
// "date", "true" or "false"), for readers that must tell a text from a number.
struct ORVEXSDKKIT_EXPORT PropertyListScalar {
    std::string kind;
    std::string text;
};
ORVEXSDKKIT_EXPORT std::optional<std::map<std::string, PropertyListScalar>> readPropertyListScalars(
    std::string_view xml);

}  // namespace platform
