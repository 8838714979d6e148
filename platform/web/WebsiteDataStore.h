#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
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

    // The engine whose loads the store's proxies govern is asked first: an
    // error it answers (it cannot express the proxies) leaves the store as it
    // was and is answered here; nothing answered means the store took them.
    using ProxyConfigurationsHandler = std::function<ErrorPtr(const std::vector<ProxyConfigurationPtr>&)>;
    ErrorPtr offerProxyConfigurations(std::vector<ProxyConfigurationPtr> configurations) {
        if (proxyConfigurationsHandler_) {
            if (auto refusal = proxyConfigurationsHandler_(configurations)) return refusal;
        }
        proxyConfigurations_ = std::move(configurations);
        return nullptr;
    }
    void setProxyConfigurationsHandler(ProxyConfigurationsHandler handler) {
        proxyConfigurationsHandler_ = std::move(handler);
    }

private:
    std::vector<ProxyConfigurationPtr> proxyConfigurations_;
    ProxyConfigurationsHandler proxyConfigurationsHandler_;
};

}  // namespace platform
