#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/web/ProxyConfiguration.h>

namespace platform {

// The data a web view keeps for the sites it shows; here, the proxies its
// loads go through, in order. Used on the main thread.
class ORVEXSDKKIT_EXPORT WebsiteDataStore final : public Object {
public:
    const std::vector<ProxyConfigurationPtr>& proxyConfigurations() const { return proxyConfigurations_; }
    void setProxyConfigurations(std::vector<ProxyConfigurationPtr> configurations) {
        proxyConfigurations_ = std::move(configurations);
    }

private:
    std::vector<ProxyConfigurationPtr> proxyConfigurations_;
};

}  // namespace platform
