#pragma once

#include <string_view>

#include "platform/ErrorEnum.h"

// Raised by every accessor member whose container is gone.
enum class VXDataPropertyAccessorErrors {
    dataContainerNilError,
};

template <>
struct platform::ErrorEnumInfo<VXDataPropertyAccessorErrors> {
    static constexpr std::string_view domain = "VXDataPropertyAccessorErrors";
    static std::string_view description(VXDataPropertyAccessorErrors value);
};
