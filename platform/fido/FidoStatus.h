#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>

#include <OrvexSDKKit/platform/fido/KeyClientError.h>

namespace platform::fido {

// The ceremony error for a failed libfido2 call: `status` is its result, a
// CTAP2 status the key sent (positive) or one of libfido2's own (negative).
// A rejected PIN or fingerprint carries the retries the key reported after
// it, when the caller asked. Statuses with no meaning of their own stay
// CTAP errors with their number, so the key's answer is never lost.
ORVEXSDKKIT_EXPORT KeyClientError keyClientErrorForFidoStatus(int status,
                                                              std::optional<std::int64_t> retriesRemaining = {});

}  // namespace platform::fido
