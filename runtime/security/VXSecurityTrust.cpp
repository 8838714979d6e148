/*
 * Wraps a platform trust object and forwards evaluation, chain access and the trust panel to it.
 * The certificate factories unwrap their arguments into platform objects, create the trust from
 * them and wrap the result. Evaluation, chain and panel then work on that one shared object, and
 * neither a verdict nor a chain is cached here.
 */
#include <OrvexSDKKit/runtime/security/VXSecurityTrust.h>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/security/CertificateTrustPanel.h>

VXSecurityTrust::VXSecurityTrust(std::shared_ptr<platform::Trust> secTrust) : secTrust_(std::move(secTrust)) {
    if (!secTrust_) platform::fatal("VXSecurityTrust was created without a trust object");
}

std::shared_ptr<VXSecurityTrust> VXSecurityTrust::securityTrustWithSecTrust(std::shared_ptr<platform::Trust> secTrust) {
    return std::make_shared<VXSecurityTrust>(std::move(secTrust));
}

std::shared_ptr<VXSecurityTrust> VXSecurityTrust::securityTrustForCertificate(
    const std::shared_ptr<VXCertificate>& certificate, const std::shared_ptr<VXSecurityPolicy>& policy) {
    // A null policy becomes an empty list, so both overloads share one path: one policy gives a
    // list of one, null a list of none.
    std::vector<std::shared_ptr<VXSecurityPolicy>> policies;
    if (policy) policies.push_back(policy);
    return securityTrustForCertificate(certificate, policies);
}

std::shared_ptr<VXSecurityTrust> VXSecurityTrust::securityTrustForCertificate(
    const std::shared_ptr<VXCertificate>& certificate, const std::vector<std::shared_ptr<VXSecurityPolicy>>& policies) {
    if (!certificate) return nullptr;
    std::vector<platform::TrustPolicyPtr> secPolicies;
    // Null entries are skipped because each wrapper is dereferenced for its platform policy: A,
    // null, B passes on A and B in that order.
    for (const auto& policy : policies)
        if (policy) secPolicies.push_back(policy->secPolicy());
    auto trust = platform::Trust::create({certificate->secCertificate()}, std::move(secPolicies));
    // A failed creation has to be caught here and returned as null, since the constructor treats a
    // null trust object as fatal.
    return trust ? std::make_shared<VXSecurityTrust>(std::move(trust)) : nullptr;
}

bool VXSecurityTrust::isTrusted() const { return secTrust_->evaluate(); }

std::vector<std::shared_ptr<VXCertificate>> VXSecurityTrust::certificates() const {
    std::vector<std::shared_ptr<VXCertificate>> certificates;
    for (auto& certificate : secTrust_->certificateChain())
        certificates.push_back(std::make_shared<VXCertificate>(std::move(certificate)));
    return certificates;
}

std::int64_t VXSecurityTrust::showTrustPanelModal(const std::string& message,
                                                  const std::optional<std::string>& alternateButtonTitle) {
    auto panel = platform::CertificateTrustPanel::shared();
    if (alternateButtonTitle && !alternateButtonTitle->empty()) panel->setAlternateButtonTitle(*alternateButtonTitle);
    return panel->runModal(secTrust_, message);
}
