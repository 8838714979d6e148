#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>

// A credential for one side of a server call: a credential object of the
// host's document, a user name and password given directly, or both.
// Immutable. Each side has a subclass of its own
// (VXOrvexServerEndpoint::Credential, VXOrvexServerTarget::Credential), which
// inherits all three initializers.
class ORVEXSDKKIT_EXPORT VXOrvexServerCredential : public platform::Object {
public:
    VXOrvexServerCredential(std::optional<platform::UUID> credentialObjectID, std::optional<std::string> username,
                            std::optional<std::string> password);
    // No credential object.
    VXOrvexServerCredential(std::string username, std::string password);
    // Only a credential object: no user name, no password.
    explicit VXOrvexServerCredential(platform::UUID credentialObjectID);
    VXOrvexServerCredential() = delete;

    const std::optional<platform::UUID>& credentialObjectID() const { return credentialObjectID_; }
    const std::optional<std::string>& username() const { return username_; }
    const std::optional<std::string>& password() const { return password_; }

private:
    std::optional<platform::UUID> credentialObjectID_;
    std::optional<std::string> username_;
    std::optional<std::string> password_;
};
