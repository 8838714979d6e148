#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string_view>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>

// Errors shared by the property pages. Their texts are fixed English, not
// localised.
enum class VXPropertyPageErrors : std::int32_t {
    // A container's typed accessor is not of the object type a page asked for.
    propertyAccessorNil = 0,
    // For plug-ins that read their options from a container.
    optionsNil = 1,
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXPropertyPageErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXPropertyPageErrors";
    static std::string_view description(VXPropertyPageErrors error);
};
