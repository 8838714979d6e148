#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/web/ProxyConfiguration.h>
#include <OrvexSDKKit/platform/web/WebsiteDataStore.h>
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyCredentials.h>
#include <OrvexSDKKit/runtime/webproxy/VXWebProxyKind.h>

// One proxy for the host's web views, written into a web view's data store.
// Host and port are checked each time the proxy is applied, not when it is
// made.
class ORVEXSDKKIT_EXPORT VXWebProxyConfiguration : public platform::Object {
public:
    enum class EndpointCreationError : std::int32_t {
        hostParsing = 0,
        portParsing = 1,
    };
    enum class Errors : std::int32_t {
        unsupported = 0,
    };

    VXWebProxyConfiguration(VXWebProxyKind kind, std::string host, std::uint16_t port);
    VXWebProxyConfiguration() = delete;

    // Whether this system lets web views use proxies: always.
    static bool isSupported() { return true; }

    VXWebProxyKind kind() const { return kind_; }
    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }
    bool allowFailover() const { return allowFailover_; }
    void setAllowFailover(bool allowFailover) { allowFailover_ = allowFailover; }
    const std::vector<std::string>& excludedDomains() const { return excludedDomains_; }
    void setExcludedDomains(std::vector<std::string> excludedDomains) { excludedDomains_ = std::move(excludedDomains); }
    const std::shared_ptr<VXWebProxyCredentials>& credentials() const { return credentials_; }
    void setCredentials(std::shared_ptr<VXWebProxyCredentials> credentials) { credentials_ = std::move(credentials); }

    // Adds this proxy after the store's own. On failure the store is left as
    // it was, the error is set when asked for and the result is false.
    bool appendToProxyConfigurationsInWKWebsiteDataStore(platform::WebsiteDataStore& dataStore,
                                                         platform::ErrorPtr* error = nullptr) const;
    // Makes this proxy the store's only one; failure as for appending.
    bool overwriteProxyConfigurationsInWKWebsiteDataStore(platform::WebsiteDataStore& dataStore,
                                                          platform::ErrorPtr* error = nullptr) const;

private:
    // Raises EndpointCreationError.
    platform::ProxyConfigurationPtr makeProxyConfiguration() const;
    bool apply(platform::WebsiteDataStore& dataStore, bool replacing, platform::ErrorPtr* error) const;

    VXWebProxyKind kind_;
    std::string host_;
    std::uint16_t port_;
    bool allowFailover_ = false;
    std::vector<std::string> excludedDomains_;
    std::shared_ptr<VXWebProxyCredentials> credentials_;
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXWebProxyConfiguration::EndpointCreationError> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXWebProxyConfiguration.EndpointCreationError";
    static std::string_view description(VXWebProxyConfiguration::EndpointCreationError error);
};

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXWebProxyConfiguration::Errors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXWebProxyConfiguration.Errors";
    static std::string_view description(VXWebProxyConfiguration::Errors error);
};
