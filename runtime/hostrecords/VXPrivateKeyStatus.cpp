/*
 * Converts raw numbers 0 to 3 to a key status; others, such as -1 or 4, give nullopt.
 */
#include <OrvexSDKKit/runtime/hostrecords/VXPrivateKeyStatus.h>

std::optional<VXPrivateKeyStatus> VXPrivateKeyStatusFromRawValue(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue > 3) return std::nullopt;
    return static_cast<VXPrivateKeyStatus>(rawValue);
}
