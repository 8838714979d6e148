#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/discovery/NetService.h>

struct AvahiClient;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;
struct AvahiThreadedPoll;

namespace platform::detail {

// DNS service discovery through the Avahi daemon. Avahi calls back on a
// thread of its own; every event is handed to the main run loop, so browsers
// and services only ever hear from the main thread. Without a daemon a
// search or resolution fails at once through the delegate.
class AvahiServiceDiscovery : public ServiceDiscoveryEngine {
public:
    static std::shared_ptr<AvahiServiceDiscovery> shared();

    AvahiServiceDiscovery();
    ~AvahiServiceDiscovery() override;

    void startBrowsing(const std::shared_ptr<NetServiceBrowser>& browser, const std::string& type,
                       const std::string& domain) override;
    void stopBrowsing(NetServiceBrowser& browser) override;
    void startResolving(const std::shared_ptr<NetService>& service, double timeout) override;
    void stopResolving(NetService& service) override;

private:
    using Identity = std::tuple<std::string, std::string, std::string>;  // name, type, domain
    struct Event {
        bool found;
        Identity identity;
    };
    struct Browse {
        AvahiServiceDiscovery* engine = nullptr;
        std::weak_ptr<NetServiceBrowser> browser;
        RunLoop* loop = nullptr;
        AvahiServiceBrowser* avahi = nullptr;
        // Avahi reports a service once per interface and address family.
        std::map<Identity, int> occurrences;
        // Until the first complete pass, events are held back so that the
        // last of the pass can say nothing more is coming.
        bool allForNow = false;
        std::vector<Event> pending;
    };
    struct Resolve {
        AvahiServiceDiscovery* engine = nullptr;
        std::weak_ptr<NetService> service;
        RunLoop* loop = nullptr;
        AvahiServiceResolver* avahi = nullptr;
        RunLoop::TimerID timer = 0;
    };

    // Callers hold the poll lock.
    AvahiClient* client(int* error);
    void endBrowse(NetServiceBrowser* key);
    void endResolve(NetService* key);
    void post(Browse& browse, Event event, bool moreComing);
    void clientFailed(int error);
    // Avahi's callbacks, on its own thread with the poll lock held.
    void browseEvent(Browse& browse, int event, const char* name, const char* type, const char* domain);
    void resolveEvent(Resolve& resolve, int event, const char* hostName, std::uint16_t port);

    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    bool clientBroken_ = false;
    std::map<NetServiceBrowser*, std::unique_ptr<Browse>> browses_;
    std::map<NetService*, std::unique_ptr<Resolve>> resolves_;
};

}  // namespace platform::detail
