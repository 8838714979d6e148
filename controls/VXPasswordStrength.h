#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

// How strong a password is, as the host's security analysis rates it.
enum class VXPasswordStrength : std::uint64_t {
    veryWeak = 0,
    weak = 1,
    soSo = 2,
    fair = 3,
    great = 4,
};

ORVEXSDKKIT_EXPORT std::optional<VXPasswordStrength> VXPasswordStrengthFromRawValue(std::uint64_t rawValue);
// "Very Weak", "Weak", "So-so", "Fair", "Great".
ORVEXSDKKIT_EXPORT std::string VXPasswordStrengthName(VXPasswordStrength strength);
