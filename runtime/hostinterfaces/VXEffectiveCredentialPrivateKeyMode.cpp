/*
 * Turns a raw number into a private-key mode by checking the value before the cast.
 */
#include <OrvexSDKKit/runtime/hostinterfaces/VXEffectiveCredentialPrivateKeyMode.h>

std::optional<VXEffectiveCredentialPrivateKeyMode> VXEffectiveCredentialPrivateKeyModeFromRawValue(
    std::int64_t rawValue) {
    // Without this test the cast would accept a value such as 2, which names no mode.
    if (rawValue != 0 && rawValue != 1) return std::nullopt;
    return static_cast<VXEffectiveCredentialPrivateKeyMode>(rawValue);
}
