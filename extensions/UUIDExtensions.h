#pragma once

#include <OrvexSDKKit/platform/values/UUID.h>

// The UUID whose 16 bytes are all zero.
inline platform::UUID vx_emptyUUID() { return platform::UUID::nil(); }
inline bool vx_isEmpty(const platform::UUID& uuid) { return uuid == vx_emptyUUID(); }
