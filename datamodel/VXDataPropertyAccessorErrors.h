/*
 * Defines the error for a lost container and ties it to a domain and a text through ErrorEnumInfo.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string_view>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>

// Raised by every accessor member whose container is gone.
enum class VXDataPropertyAccessorErrors {
    // Has the value 0, being first and without an initializer.
    dataContainerNilError,
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXDataPropertyAccessorErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXDataPropertyAccessorErrors";
    static std::string_view description(VXDataPropertyAccessorErrors value);
};
