#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/security/TrustPolicy.h>

// One trust policy, for the host and plug-ins.
class ORVEXSDKKIT_EXPORT VXSecurityPolicy : public platform::Object {
public:
    // The policy must be given.
    explicit VXSecurityPolicy(std::shared_ptr<platform::TrustPolicy> secPolicy);
    VXSecurityPolicy() = delete;

    static std::shared_ptr<VXSecurityPolicy> securityPolicyWithSecPolicy(
        std::shared_ptr<platform::TrustPolicy> secPolicy);
    // Each call makes a new wrapper around a new policy.
    static std::shared_ptr<VXSecurityPolicy> basicX509Policy();
    // The SSL policy without a host name.
    static std::shared_ptr<VXSecurityPolicy> sslPolicy();
    // The SSL policy for evaluating a server with this host name.
    static std::shared_ptr<VXSecurityPolicy> sslPolicyForHostname(const std::string& hostname);

    const std::shared_ptr<platform::TrustPolicy>& secPolicy() const { return secPolicy_; }

private:
    std::shared_ptr<platform::TrustPolicy> secPolicy_;
};
