#pragma once

#include <nlohmann/json.hpp>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Error.h>

namespace platform::detail {

// The platform's JSON reader error: the text is no JSON, or its top level is a
// bare value.
inline constexpr std::int64_t jsonReadCorruptCode = 3840;

// Reads JSON text as the platform's reader does without options: UTF-8, and
// the top level must be an object or an array. Raises the platform's reading
// error (NSCocoaErrorDomain 3840) for anything else.
nlohmann::ordered_json parseJSON(const Data& data);

// Indented UTF-8 text, members in their order. Text that is not valid UTF-8
// is written with replacement characters instead of failing.
Data prettyPrintedJSON(const nlohmann::ordered_json& value);

}  // namespace platform::detail
