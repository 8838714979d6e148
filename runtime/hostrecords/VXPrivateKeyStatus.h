#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

// A private key's status as the host's private-key service reports it. The
// host gives the values their meaning; the framework only carries them.
enum class VXPrivateKeyStatus : std::int64_t {
    status0 = 0,
    status1 = 1,
    status2 = 2,
    status3 = 3,
};

ORVEXSDKKIT_EXPORT std::optional<VXPrivateKeyStatus> VXPrivateKeyStatusFromRawValue(std::int64_t rawValue);
