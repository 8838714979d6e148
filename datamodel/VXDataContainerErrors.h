#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string_view>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>

// Errors of the container layer. The framework itself raises only `unknown`;
// the other two are for hosts and plug-ins.
enum class VXDataContainerErrors : std::int32_t {
    unknown = 0,
    valueNilError = 1,
    valueConversionError = 2,
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXDataContainerErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXDataContainerErrors";
    static std::string_view description(VXDataContainerErrors error);
};
