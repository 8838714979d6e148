/*
 * Builds the settings for one proxy. The factories fix the kind, the relay and the TLS options at
 * construction, while a credential can be set later on the shared object.
 */
#include <OrvexSDKKit/platform/web/ProxyConfiguration.h>

namespace platform {

ProxyConfiguration::ProxyConfiguration(Kind kind, NetworkEndpoint endpoint, std::shared_ptr<TLSOptions> tlsOptions)
    : kind_(kind), endpoint_(std::move(endpoint)), tlsOptions_(std::move(tlsOptions)) {}

std::shared_ptr<ProxyConfiguration> ProxyConfiguration::httpConnect(NetworkEndpoint relay,
                                                                    std::shared_ptr<TLSOptions> tlsOptions) {
    return std::make_shared<ProxyConfiguration>(Kind::httpConnect, std::move(relay), std::move(tlsOptions));
}

std::shared_ptr<ProxyConfiguration> ProxyConfiguration::socksV5(NetworkEndpoint relay) {
    // No TLS options are taken for this kind, so tlsOptions() answers null.
    return std::make_shared<ProxyConfiguration>(Kind::socksV5, std::move(relay), nullptr);
}

void ProxyConfiguration::applyCredential(std::string username, std::string password) {
    // Replaces name and password together, so an earlier pair never mixes with the new one.
    credential_ = Credential{std::move(username), std::move(password)};
}

}  // namespace platform
