#pragma once

#include <optional>

#include "platform/Data.h"
#include "platform/PropertyListValue.h"

namespace platform {

// Reads a property list in any of the platform's formats, XML or binary;
// nothing when the bytes are no property list. The result shares nothing
// with the bytes.
std::optional<PropertyListValue> propertyListWithData(const Data& data);

}  // namespace platform
