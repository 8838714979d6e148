#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string_view>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>

// Errors of a data store, for hosts and plug-ins; the framework raises none.
enum class VXDataStoreErrors : std::int32_t {
    dataContainerNotFoundError = 0,
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXDataStoreErrors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXDataStoreErrors";
    static std::string_view description(VXDataStoreErrors error);
};
