/*
 * Looks an option up by name in the reported map, keeping an absent option distinct from one
 * reported as false.
 */
#include <OrvexSDKKit/platform/fido/AuthenticatorInfo.h>

namespace platform::fido {

std::optional<bool> AuthenticatorInfo::option(const std::string& name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

}  // namespace platform::fido
