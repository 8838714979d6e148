#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class NetService;
class NetServiceBrowser;

// Codes of a failed search or resolution, as the service delegates see them.
enum class NetServiceErrorCode : std::int64_t {
    unknown = -72000,
    collision = -72001,
    notFound = -72002,
    activityInProgress = -72003,
    badArgument = -72004,
    cancelled = -72005,
    invalid = -72006,
    timeout = -72007,
};

// The domain that discovery errors are reported in.
inline constexpr std::int64_t netServiceErrorDomain = 10;

// The error entries of a failed search or resolution; either may be missing.
struct ORVEXSDKKIT_EXPORT NetServiceErrorInfo {
    std::optional<std::int64_t> code;
    std::optional<std::int64_t> domain;

    static NetServiceErrorInfo of(NetServiceErrorCode code) {
        return {static_cast<std::int64_t>(code), netServiceErrorDomain};
    }
};

class ORVEXSDKKIT_EXPORT NetServiceDelegate {
public:
    virtual ~NetServiceDelegate() = default;
    virtual void netServiceDidResolveAddress(NetService& service) = 0;
    virtual void netServiceDidNotResolve(NetService& service, const NetServiceErrorInfo& error) = 0;
    virtual void netServiceDidStop(NetService& service) = 0;
};

class ORVEXSDKKIT_EXPORT NetServiceBrowserDelegate {
public:
    virtual ~NetServiceBrowserDelegate() = default;
    virtual void netServiceBrowserDidFindService(NetServiceBrowser& browser, const std::shared_ptr<NetService>& service,
                                                 bool moreComing) = 0;
    virtual void netServiceBrowserDidRemoveService(NetServiceBrowser& browser,
                                                   const std::shared_ptr<NetService>& service, bool moreComing) = 0;
    virtual void netServiceBrowserDidNotSearch(NetServiceBrowser& browser, const NetServiceErrorInfo& error) = 0;
    virtual void netServiceBrowserDidStopSearch(NetServiceBrowser& browser) = 0;
};

// What browses and resolves behind browsers and services: the system's
// discovery daemon, or a script in tests. Engines are driven from the main
// thread and deliver every event there, through the deliver* members of the
// browser or service concerned.
class ORVEXSDKKIT_EXPORT ServiceDiscoveryEngine : public std::enable_shared_from_this<ServiceDiscoveryEngine> {
public:
    virtual ~ServiceDiscoveryEngine() = default;

    virtual void startBrowsing(const std::shared_ptr<NetServiceBrowser>& browser, const std::string& type,
                               const std::string& domain) = 0;
    virtual void stopBrowsing(NetServiceBrowser& browser) = 0;
    virtual void startResolving(const std::shared_ptr<NetService>& service, double timeout) = 0;
    virtual void stopResolving(NetService& service) = 0;

    // The engine new browsers use: the system's daemon unless one was set.
    static std::shared_ptr<ServiceDiscoveryEngine> shared();
    // Null restores the system's daemon.
    static void setShared(std::shared_ptr<ServiceDiscoveryEngine> engine);
};

// One advertised service: its identity (type, domain, instance name) and,
// once resolved, its host and port. Two services are equal when their
// identities are, whichever object the engine handed out.
class ORVEXSDKKIT_EXPORT NetService : public Object {
public:
    NetService(std::string type, std::string domain, std::string name,
               std::shared_ptr<ServiceDiscoveryEngine> engine = ServiceDiscoveryEngine::shared());
    ~NetService() override;

    const std::string& type() const { return type_; }
    const std::string& domain() const { return domain_; }
    const std::string& name() const { return name_; }
    // Fully qualified, with a trailing "." ("orvex-test.local."), as types
    // and domains are written; none until resolved or when the network
    // named none.
    const std::optional<std::string>& hostName() const { return hostName_; }
    // -1 until resolved.
    std::int64_t port() const { return port_; }

    std::shared_ptr<NetServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NetServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    void resolve(double timeoutSeconds);
    void stop();

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

    // Called by engines on the main thread.
    void deliverResolved(std::optional<std::string> hostName, std::int64_t port);
    void deliverNotResolved(const NetServiceErrorInfo& error);
    void deliverStopped();

private:
    std::string type_;
    std::string domain_;
    std::string name_;
    std::optional<std::string> hostName_;
    std::int64_t port_ = -1;
    std::weak_ptr<NetServiceDelegate> delegate_;
    std::shared_ptr<ServiceDiscoveryEngine> engine_;
};

// Browses one service type in one domain ("" lets the engine choose).
class ORVEXSDKKIT_EXPORT NetServiceBrowser : public Object {
public:
    explicit NetServiceBrowser(std::shared_ptr<ServiceDiscoveryEngine> engine = ServiceDiscoveryEngine::shared());
    ~NetServiceBrowser() override;

    std::shared_ptr<NetServiceBrowserDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NetServiceBrowserDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ServiceDiscoveryEngine>& engine() const { return engine_; }

    // The browser must be held by a shared pointer while it searches.
    void searchForServices(const std::string& type, const std::string& domain);
    void stop();

    // Called by engines on the main thread.
    void deliverFound(const std::shared_ptr<NetService>& service, bool moreComing);
    void deliverRemoved(const std::shared_ptr<NetService>& service, bool moreComing);
    void deliverNotSearched(const NetServiceErrorInfo& error);
    void deliverStopped();

private:
    std::weak_ptr<NetServiceBrowserDelegate> delegate_;
    std::shared_ptr<ServiceDiscoveryEngine> engine_;
};

}  // namespace platform
