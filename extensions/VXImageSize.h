#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/graphics/Geometry.h>

// The standard square icon sizes, as the host's image service receives them.
enum class VXImageSize : std::uint32_t {
    size14 = 14,
    size16 = 16,
    size18 = 18,
    size24 = 24,
    size28 = 28,
    size32 = 32,
    size48 = 48,
    size96 = 96,
    size128 = 128,
    size256 = 256,
};

ORVEXSDKKIT_EXPORT std::optional<VXImageSize> VXImageSizeFromRawValue(std::uint32_t rawValue);
constexpr std::uint32_t rawValue(VXImageSize size) { return static_cast<std::uint32_t>(size); }
// The square size n by n.
ORVEXSDKKIT_EXPORT platform::Size cgSize(VXImageSize size);
// "14x14" for 14.
ORVEXSDKKIT_EXPORT std::string description(VXImageSize size);
