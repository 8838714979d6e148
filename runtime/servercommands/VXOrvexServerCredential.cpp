/*
 * Stores the parts of a credential, with the two shorter constructors filling the parts they lack
 * with nullopt and delegating to the full one. No combination is checked, so even a credential
 * with all three parts absent can be built.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCredential.h>

#include <utility>

VXOrvexServerCredential::VXOrvexServerCredential(std::optional<platform::UUID> credentialObjectID,
                                                 std::optional<std::string> username,
                                                 std::optional<std::string> password)
    : credentialObjectID_(credentialObjectID), username_(std::move(username)), password_(std::move(password)) {}

VXOrvexServerCredential::VXOrvexServerCredential(std::string username, std::string password)
    : VXOrvexServerCredential(std::nullopt, std::move(username), std::move(password)) {}

VXOrvexServerCredential::VXOrvexServerCredential(platform::UUID credentialObjectID)
    : VXOrvexServerCredential(credentialObjectID, std::nullopt, std::nullopt) {}
