#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/Identity.h>

namespace platform {

// How long a credential is kept.
enum class URLCredentialPersistence : std::uint64_t {
    none = 0,
    forSession = 1,  // in memory, while the application runs
    permanent = 2,
    synchronizable = 3,
};

// A credential that answers an authentication challenge; here, a client
// certificate's identity and the certificates to present with it.
class ORVEXSDKKIT_EXPORT URLCredential final : public Object {
public:
    URLCredential(IdentityPtr identity, std::vector<CertificatePtr> certificates, URLCredentialPersistence persistence)
        : identity_(std::move(identity)), certificates_(std::move(certificates)), persistence_(persistence) {}

    const IdentityPtr& identity() const { return identity_; }
    const std::vector<CertificatePtr>& certificates() const { return certificates_; }
    URLCredentialPersistence persistence() const { return persistence_; }

private:
    IdentityPtr identity_;
    std::vector<CertificatePtr> certificates_;
    URLCredentialPersistence persistence_;
};

using URLCredentialPtr = std::shared_ptr<URLCredential>;

}  // namespace platform
