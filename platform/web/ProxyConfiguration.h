#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/web/NetworkEndpoint.h>

namespace platform {

// TLS settings for the connection to a proxy. A new object has the
// defaults: the peer is verified and TLS 1.2 is the lowest version offered.
class ORVEXSDKKIT_EXPORT TLSOptions final : public Object {
public:
    bool verifiesPeer() const { return verifiesPeer_; }
    const std::string& minimumVersion() const { return minimumVersion_; }

private:
    bool verifiesPeer_ = true;
    std::string minimumVersion_ = "TLSv1.2";
};

// How a web view reaches the network through one proxy.
class ORVEXSDKKIT_EXPORT ProxyConfiguration final : public Object {
public:
    enum class Kind { httpConnect, socksV5 };

    struct Credential {
        std::string username;
        std::string password;
    };

    ProxyConfiguration(Kind kind, NetworkEndpoint endpoint, std::shared_ptr<TLSOptions> tlsOptions);

    // An HTTP CONNECT proxy, reached over TLS when options are given.
    static std::shared_ptr<ProxyConfiguration> httpConnect(NetworkEndpoint relay,
                                                           std::shared_ptr<TLSOptions> tlsOptions);
    static std::shared_ptr<ProxyConfiguration> socksV5(NetworkEndpoint relay);

    Kind kind() const { return kind_; }
    const NetworkEndpoint& endpoint() const { return endpoint_; }
    const std::shared_ptr<TLSOptions>& tlsOptions() const { return tlsOptions_; }

    // Whether a connection may go direct when the proxy cannot be reached.
    bool allowFailover() const { return allowFailover_; }
    void setAllowFailover(bool allow) { allowFailover_ = allow; }
    // Domains reached without the proxy.
    const std::vector<std::string>& excludedDomains() const { return excludedDomains_; }
    void setExcludedDomains(std::vector<std::string> domains) { excludedDomains_ = std::move(domains); }

    // The user name and password that answer the proxy's authentication.
    void applyCredential(std::string username, std::string password);
    const std::optional<Credential>& credential() const { return credential_; }

private:
    Kind kind_;
    NetworkEndpoint endpoint_;
    std::shared_ptr<TLSOptions> tlsOptions_;
    bool allowFailover_ = false;
    std::vector<std::string> excludedDomains_;
    std::optional<Credential> credential_;
};

using ProxyConfigurationPtr = std::shared_ptr<ProxyConfiguration>;

}  // namespace platform
