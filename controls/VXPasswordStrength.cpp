#include <OrvexSDKKit/controls/VXPasswordStrength.h>

std::optional<VXPasswordStrength> VXPasswordStrengthFromRawValue(std::uint64_t rawValue) {
    if (rawValue > 4) return std::nullopt;
    return static_cast<VXPasswordStrength>(rawValue);
}

std::string VXPasswordStrengthName(VXPasswordStrength strength) {
    switch (strength) {
        case VXPasswordStrength::veryWeak: return "Very Weak";
        case VXPasswordStrength::weak: return "Weak";
        case VXPasswordStrength::soSo: return "So-so";
        case VXPasswordStrength::fair: return "Fair";
        case VXPasswordStrength::great: return "Great";
    }
    return "";
}
