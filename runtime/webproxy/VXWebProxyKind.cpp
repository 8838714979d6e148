/*
 * Converts a raw integer to a proxy kind, giving nullopt outside 0 to 2.
 */
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyKind.h>

std::optional<VXWebProxyKind> VXWebProxyKindFromRawValue(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<VXWebProxyKind>(rawValue);
}
