#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <OrvexSDKKit/discovery/VXBonjourManagerDelegate.h>
#include <OrvexSDKKit/discovery/VXBonjourService.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>

namespace discoverydetail {
struct BonjourManagerAccess;
}

// Browses one service type in one domain, resolves what it finds and reports
// the resolved services. Create it with platform::create so that it becomes
// its browser's delegate; all calls stay on the thread of the main run loop.
class ORVEXSDKKIT_EXPORT VXBonjourManager : public platform::Object,
                                            public platform::NetServiceBrowserDelegate,
                                            public platform::NetServiceDelegate {
public:
    static constexpr double resolveTimeout = 30.0;

    VXBonjourManager() = delete;
    // An empty domain leaves the choice of domains to the platform.
    VXBonjourManager(std::string serviceType, std::string domainName);
    ~VXBonjourManager() override;
    void setUp() override;

    const std::string& serviceType() const { return serviceType_; }
    const std::string& domainName() const { return domainName_; }
    virtual std::shared_ptr<VXBonjourManagerDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<VXBonjourManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // A fresh snapshot of every resolved service, in the order resolved.
    virtual std::vector<VXBonjourService::Ptr> resolvedServices() const;
    virtual bool allServicesResolved() const;

    virtual void beginSearching();
    virtual void endSearching();

    const std::shared_ptr<platform::NetServiceBrowser>& netServiceBrowser() const { return netServiceBrowser_; }

    void netServiceBrowserDidFindService(platform::NetServiceBrowser& browser,
                                         const std::shared_ptr<platform::NetService>& service,
                                         bool moreComing) override;
    void netServiceBrowserDidRemoveService(platform::NetServiceBrowser& browser,
                                           const std::shared_ptr<platform::NetService>& service,
                                           bool moreComing) override;
    void netServiceBrowserDidNotSearch(platform::NetServiceBrowser& browser,
                                       const platform::NetServiceErrorInfo& error) override;
    void netServiceBrowserDidStopSearch(platform::NetServiceBrowser& browser) override;
    void netServiceDidResolveAddress(platform::NetService& service) override;
    void netServiceDidNotResolve(platform::NetService& service, const platform::NetServiceErrorInfo& error) override;
    void netServiceDidStop(platform::NetService& service) override;

    std::string className() const override { return "VXBonjourManager"; }

private:
    friend struct discoverydetail::BonjourManagerAccess;

    // Services by their identity (type, domain, name), as the platform
    // compares them.
    struct IdentityHash {
        std::size_t operator()(const std::shared_ptr<platform::NetService>& service) const { return service->hash(); }
    };
    struct SameIdentity {
        bool operator()(const std::shared_ptr<platform::NetService>& a,
                        const std::shared_ptr<platform::NetService>& b) const {
            return a->isEqual(*b);
        }
    };
    using ServiceSet = std::unordered_set<std::shared_ptr<platform::NetService>, IdentityHash, SameIdentity>;
    using Services = std::vector<std::shared_ptr<platform::NetService>>;

    void dropFromResolving(platform::NetService& service);
    void reportIncremental();
    void reportFinalIfComplete();
    // The snapshots a report carries to the delegate.
    std::vector<VXBonjourService::Ptr> reportedServices(const VXBonjourManagerDelegate& delegate) const;

    std::string serviceType_;
    std::string domainName_;
    std::weak_ptr<VXBonjourManagerDelegate> delegate_;
    std::shared_ptr<platform::NetServiceBrowser> netServiceBrowser_;
    // No two equal services in either; resolution ends in any order, so
    // the services being resolved need no order.
    ServiceSet resolvingServices_;
    Services resolvedServices_;
    ServiceSet resolvedIndex_;
    std::uint64_t rewrites_ = 0;
    bool moreServicesComing_ = false;
};
