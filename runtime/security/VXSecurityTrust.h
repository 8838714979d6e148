#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/Trust.h>
#include <OrvexSDKKit/runtime/security/VXCertificate.h>
#include <OrvexSDKKit/runtime/security/VXSecurityPolicy.h>

// One trust object, for the host and plug-ins: evaluation, the evaluated
// chain and the system's certificate trust panel.
class ORVEXSDKKIT_EXPORT VXSecurityTrust : public platform::Object {
public:
    // The trust object must be given.
    explicit VXSecurityTrust(std::shared_ptr<platform::Trust> secTrust);
    VXSecurityTrust() = delete;

    static std::shared_ptr<VXSecurityTrust> securityTrustWithSecTrust(std::shared_ptr<platform::Trust> secTrust);
    // Trust for the certificate under the policy, or under none when the
    // policy is null. None when no trust object can be made.
    static std::shared_ptr<VXSecurityTrust> securityTrustForCertificate(
        const std::shared_ptr<VXCertificate>& certificate, const std::shared_ptr<VXSecurityPolicy>& policy);
    static std::shared_ptr<VXSecurityTrust> securityTrustForCertificate(
        const std::shared_ptr<VXCertificate>& certificate,
        const std::vector<std::shared_ptr<VXSecurityPolicy>>& policies);

    const std::shared_ptr<platform::Trust>& secTrust() const { return secTrust_; }
    // Evaluates afresh on every call.
    bool isTrusted() const;
    // The evaluated chain, leaf first; empty when there is none.
    std::vector<std::shared_ptr<VXCertificate>> certificates() const;

    // Shows the shared certificate trust panel modally and gives its result
    // code. An absent or empty alternate title leaves the panel's as it was.
    std::int64_t showTrustPanelModal(const std::string& message,
                                     const std::optional<std::string>& alternateButtonTitle);

private:
    std::shared_ptr<platform::Trust> secTrust_;
};
