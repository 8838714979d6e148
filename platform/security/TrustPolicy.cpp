/*
 * Builds immutable descriptions of what an evaluation must check, either through the named
 * factories or from an identifier. withIdentifier() matches identifiers exactly, drops the name
 * for the basic policy and returns null for an unknown one, so its callers must test the result.
 */
#include <OrvexSDKKit/platform/security/TrustPolicy.h>

namespace platform {

TrustPolicy::TrustPolicy(Kind kind, std::optional<std::string> hostname)
    : kind_(kind), hostname_(std::move(hostname)) {}

std::shared_ptr<TrustPolicy> TrustPolicy::basicX509() {
    return std::make_shared<TrustPolicy>(Kind::basicX509, std::nullopt);
}

std::shared_ptr<TrustPolicy> TrustPolicy::sslServer(std::optional<std::string> hostname) {
    return std::make_shared<TrustPolicy>(Kind::sslServer, std::move(hostname));
}

std::shared_ptr<TrustPolicy> TrustPolicy::withIdentifier(std::string_view identifier, std::optional<std::string> name) {
    if (identifier == basicX509Identifier) return basicX509();
    if (identifier == sslIdentifier) return sslServer(std::move(name));
    return nullptr;
}

}  // namespace platform
