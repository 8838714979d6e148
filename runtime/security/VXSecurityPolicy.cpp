/*
 * Wraps a platform trust policy so that code holding the wrapper need not check for a missing
 * policy. The factories take the caller's policy or obtain one from the platform, and each ends in
 * the constructor, whose null check covers them all. The wrapper shares ownership of the policy.
 */
#include <OrvexSDKKit/runtime/security/VXSecurityPolicy.h>

#include <OrvexSDKKit/platform/base/Fatal.h>

VXSecurityPolicy::VXSecurityPolicy(std::shared_ptr<platform::TrustPolicy> secPolicy)
    : secPolicy_(std::move(secPolicy)) {
    if (!secPolicy_) platform::fatal("VXSecurityPolicy was created without a policy");
}

std::shared_ptr<VXSecurityPolicy> VXSecurityPolicy::securityPolicyWithSecPolicy(
    std::shared_ptr<platform::TrustPolicy> secPolicy) {
    return std::make_shared<VXSecurityPolicy>(std::move(secPolicy));
}

std::shared_ptr<VXSecurityPolicy> VXSecurityPolicy::basicX509Policy() {
    return std::make_shared<VXSecurityPolicy>(platform::TrustPolicy::basicX509());
}

std::shared_ptr<VXSecurityPolicy> VXSecurityPolicy::sslPolicy() {
    auto policy = platform::TrustPolicy::withIdentifier(platform::TrustPolicy::sslIdentifier);
    // Checked ahead of the constructor so that the fatal message names the SSL lookup and not
    // merely a missing policy.
    if (!policy) platform::fatal("SecPolicyCreateWithProperties for kSecPolicyAppleSSL returned nil");
    return std::make_shared<VXSecurityPolicy>(std::move(policy));
}

std::shared_ptr<VXSecurityPolicy> VXSecurityPolicy::sslPolicyForHostname(const std::string& hostname) {
    return std::make_shared<VXSecurityPolicy>(platform::TrustPolicy::sslServer(hostname));
}
