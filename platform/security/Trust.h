#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Certificate.h>
#include <OrvexSDKKit/platform/security/TrustPolicy.h>

namespace platform {

// A certificate to be judged under a set of policies against the default
// trust store. Nothing is cached: every evaluation reads the store anew.
class ORVEXSDKKIT_EXPORT Trust final : public Object {
public:
    // The first certificate is the one judged; any others may help complete
    // its chain.
    Trust(std::vector<CertificatePtr> certificates, std::vector<TrustPolicyPtr> policies);
    // None without a certificate to judge.
    static std::shared_ptr<Trust> create(std::vector<CertificatePtr> certificates,
                                         std::vector<TrustPolicyPtr> policies);

    const std::vector<CertificatePtr>& certificates() const { return certificates_; }
    const std::vector<TrustPolicyPtr>& policies() const { return policies_; }

    // True when a chain from the certificate to an anchor satisfies every
    // policy (the basic checks when there is none). A missing or unreadable
    // store gives false. On false, `failureReason` gets a short explanation.
    bool evaluate(std::string* failureReason = nullptr) const;
    // The chain evaluation builds, leaf first; when no trusted chain can be
    // built, as much of it as could be.
    std::vector<CertificatePtr> certificateChain() const;

private:
    std::vector<CertificatePtr> certificates_;
    std::vector<TrustPolicyPtr> policies_;
};

using TrustPtr = std::shared_ptr<Trust>;

}  // namespace platform
