#pragma once

#include <optional>

#include <jsc/jsc.h>

#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>

namespace orvex::gtk::detail {

// A script value as the model holds it: text, numbers (whole numbers exact),
// booleans as numbers, arrays and objects with their enumerable members.
// Null and undefined are no value; members that are null or cannot be held
// (functions, symbols) are left out. A value nested too deeply (or in a
// cycle) is not convertible at all: no value, and `convertible` says so.
std::optional<platform::PropertyListValue> propertyListValueOf(JSCValue* value, bool* convertible = nullptr);

}  // namespace orvex::gtk::detail
