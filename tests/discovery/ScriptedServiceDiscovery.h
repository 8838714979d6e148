/*
 * Stands in for the system's discovery engine and writes down requests without acting on them, so
 * nothing is found until a test says so. The scope installs it when constructed and takes it out
 * when destroyed, and has to exist before the code under test starts a search.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/discovery/NetService.h>

// An in-memory discovery engine: it records what browsers and services ask
// of it, and tests play the network's side through the deliver* members.
class ScriptedServiceDiscovery : public platform::ServiceDiscoveryEngine {
public:
    struct Search {
        // Weak, so the record does not keep a browser alive; a test has to lock it and may get
        // null.
        std::weak_ptr<platform::NetServiceBrowser> browser;
        std::string type;
        std::string domain;
    };
    struct Resolution {
        std::weak_ptr<platform::NetService> service;
        double timeout;
    };

    void startBrowsing(const std::shared_ptr<platform::NetServiceBrowser>& browser, const std::string& type,
                       const std::string& domain) override {
        searches.push_back({browser, type, domain});
    }
    // The plain address serves only for comparing identity, as the browser may be gone by the time
    // a test looks.
    void stopBrowsing(platform::NetServiceBrowser& browser) override { stoppedBrowsers.push_back(&browser); }
    void startResolving(const std::shared_ptr<platform::NetService>& service, double timeout) override {
        resolutions.push_back({service, timeout});
    }
    // Ending a resolution leaves no trace, so tests cannot read it from the lists.
    void stopResolving(platform::NetService&) override {}

    std::shared_ptr<platform::NetService> service(const std::string& name, const std::string& type = "_ssh._tcp.") {
        // The service is tied to this engine. shared_from_this needs the engine to be owned by a
        // shared pointer, as it is in the scope below.
        return std::make_shared<platform::NetService>(type, "local.", name, shared_from_this());
    }

    std::vector<Search> searches;
    std::vector<Resolution> resolutions;
    std::vector<platform::NetServiceBrowser*> stoppedBrowsers;
};

// Installs a scripted engine for one test and restores the system's after.
class ScriptedDiscoveryScope {
public:
    ScriptedDiscoveryScope() : engine(std::make_shared<ScriptedServiceDiscovery>()) {
        platform::ServiceDiscoveryEngine::setShared(engine);
    }
    // Passes null and not the engine found before, so scopes do not nest: the end of an inner one
    // takes out the outer one's engine as well.
    ~ScriptedDiscoveryScope() { platform::ServiceDiscoveryEngine::setShared(nullptr); }
    // A copy would reset the shared engine when it is destroyed, while the first scope is still in
    // use.
    ScriptedDiscoveryScope(const ScriptedDiscoveryScope&) = delete;
    ScriptedDiscoveryScope& operator=(const ScriptedDiscoveryScope&) = delete;

    std::shared_ptr<ScriptedServiceDiscovery> engine;
};
