#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/runtime/hostinterfaces/VXEffectiveCredentialPrivateKeyMode.h>

// The credential the host's credential picker resolved, with the values that
// take effect. Password, passphrase and key content are secrets: pass them on
// to where they are used, never into logs or error texts.
class ORVEXSDKKIT_EXPORT VXEffectiveCredential {
public:
    virtual ~VXEffectiveCredential() = default;

    virtual bool requestPermissions() = 0;
    virtual platform::UUID credentialID() = 0;
    virtual std::string effectiveUsername() = 0;
    virtual std::string effectivePassword() = 0;
    virtual VXEffectiveCredentialPrivateKeyMode effectivePrivateKeyMode() = 0;
    virtual std::string effectivePrivateKeyPath() = 0;
    virtual platform::Data effectivePrivateKeyContent() = 0;
    virtual std::string effectivePassphrase() = 0;
};
