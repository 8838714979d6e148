#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

// How an effective credential supplies its private key. The host defines the
// two modes (and which of the key's path and content each uses).
enum class VXEffectiveCredentialPrivateKeyMode : std::int64_t {
    mode0 = 0,
    mode1 = 1,
};

ORVEXSDKKIT_EXPORT std::optional<VXEffectiveCredentialPrivateKeyMode> VXEffectiveCredentialPrivateKeyModeFromRawValue(
    std::int64_t rawValue);
