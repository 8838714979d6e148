#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/URLCredential.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/core/VXLogger.h>

// Answers a web view's request for a TLS client certificate: the user picks
// one of their signing identities that the server accepts, with the one they
// prefer for the site first. Keeps no state between challenges.
class ORVEXSDKKIT_EXPORT VXWebKitClientCertificateAuthenticationHandler : public platform::Object {
public:
    // Both must be given.
    VXWebKitClientCertificateAuthenticationHandler(std::shared_ptr<VXLocalizer> localizer,
                                                   std::shared_ptr<VXLogger> logger);
    VXWebKitClientCertificateAuthenticationHandler() = delete;

    const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    const std::shared_ptr<VXLogger>& logger() const { return logger_; }

    // `host` is shown to the user; `domain` names the preference looked up;
    // `distinguishedNames` are the DER-encoded issuers the server accepts.
    // Blocks in the identity chooser; none when the user picks nothing, and
    // the host then answers without a credential.
    std::shared_ptr<platform::URLCredential> pickClientCertificateForHost(
        const std::string& host, const std::string& domain, const std::vector<platform::Data>& distinguishedNames);

private:
    std::vector<platform::IdentityPtr> candidateIdentities(const std::string& domain,
                                                           const std::vector<platform::Data>& distinguishedNames) const;

    std::shared_ptr<VXLocalizer> localizer_;
    std::shared_ptr<VXLogger> logger_;
};
