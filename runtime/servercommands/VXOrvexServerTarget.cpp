/*
 * Builds the immutable target: the two shorter constructors delegate to the three-argument one,
 * which alone initialises the fields.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerTarget.h>

#include <utility>

// The host name and the credential pointer are moved in, but the credential object itself stays
// shared with other holders of that pointer.
VXOrvexServerTarget::VXOrvexServerTarget(platform::UUID targetObjectID, std::optional<std::string> hostname,
                                         std::shared_ptr<Credential> credential)
    : targetObjectID_(targetObjectID), hostname_(std::move(hostname)), credential_(std::move(credential)) {}

VXOrvexServerTarget::VXOrvexServerTarget(platform::UUID targetObjectID)
    : VXOrvexServerTarget(targetObjectID, std::nullopt, nullptr) {}

VXOrvexServerTarget::VXOrvexServerTarget(std::optional<std::string> hostname, std::shared_ptr<Credential> credential)
    : VXOrvexServerTarget(platform::UUID::nil(), std::move(hostname), std::move(credential)) {}
