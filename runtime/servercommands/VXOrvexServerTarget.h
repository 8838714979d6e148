#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCredential.h>

// A further host that a command is about, with its own credential. Immutable.
class ORVEXSDKKIT_EXPORT VXOrvexServerTarget : public platform::Object {
public:
    class Credential;

    VXOrvexServerTarget(platform::UUID targetObjectID, std::optional<std::string> hostname,
                        std::shared_ptr<Credential> credential);
    // No host name, no credential.
    explicit VXOrvexServerTarget(platform::UUID targetObjectID);
    // A target that is no object of the host's document: the all-zero identifier.
    VXOrvexServerTarget(std::optional<std::string> hostname, std::shared_ptr<Credential> credential);
    VXOrvexServerTarget() = delete;

    const platform::UUID& targetObjectID() const { return targetObjectID_; }
    const std::optional<std::string>& hostname() const { return hostname_; }
    const std::shared_ptr<Credential>& credential() const { return credential_; }

private:
    platform::UUID targetObjectID_;
    std::optional<std::string> hostname_;
    std::shared_ptr<Credential> credential_;
};

// The target's side of the call has a credential type of its own.
class ORVEXSDKKIT_EXPORT VXOrvexServerTarget::Credential : public VXOrvexServerCredential {
public:
    using VXOrvexServerCredential::VXOrvexServerCredential;
    std::string className() const override { return "VXOrvexServerTargetCredential"; }
};
