#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>

namespace platform {

// Reads a property list in any of the platform's formats, XML or binary;
// nothing when the bytes are no property list. The result shares nothing
// with the bytes.
ORVEXSDKKIT_EXPORT std::optional<PropertyListValue> propertyListWithData(const Data& data);

}  // namespace platform
