#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>

// A snapshot of one resolved service, as delegates receive it.
class ORVEXSDKKIT_EXPORT VXBonjourService : public platform::Object {
public:
    using Ptr = std::shared_ptr<VXBonjourService>;

    VXBonjourService() = delete;
    explicit VXBonjourService(const platform::NetService& netService);

    const std::string& serviceType() const { return serviceType_; }
    const std::string& domain() const { return domain_; }
    // Empty when the service reported no host.
    const std::string& hostname() const { return hostname_; }
    const std::string& name() const { return name_; }
    std::int64_t port() const { return port_; }

    // Whether the host is reached through the Back to My Mac relay; worked
    // out from the host name on first read unless set.
    virtual bool isBackToMyMac() const;
    virtual void setIsBackToMyMac(bool value) { isBackToMyMac_ = value; }

    std::string className() const override { return "VXBonjourService"; }

private:
    static inline const std::string backToMyMacSuffix = ".members.btmm.icloud.com.";

    std::string serviceType_;
    std::string domain_;
    std::string hostname_;
    std::string name_;
    std::int64_t port_;
    mutable std::optional<bool> isBackToMyMac_;
};
