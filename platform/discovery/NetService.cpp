/*
 * Routes each browser's and service's requests to a discovery engine and passes that engine's
 * answers on to a delegate. Starting hands the engine a shared pointer, while stopping and
 * destruction pass only a reference. Answers come back through the deliver* methods, which lock
 * the weakly held delegate for the length of the call and drop the event when it is gone. The
 * engine is picked at construction, so a later setShared() does not move existing objects.
 */
#include <OrvexSDKKit/platform/discovery/NetService.h>

#include <atomic>
#include <functional>

#include <OrvexSDKKit/platform/discovery/detail/AvahiServiceDiscovery.h>

namespace platform {

namespace {

// Allocated once and never destroyed, so it can still be read while other statics are torn down at
// exit.
std::atomic<std::shared_ptr<ServiceDiscoveryEngine>>& installedEngine() {
    static auto& engine = *new std::atomic<std::shared_ptr<ServiceDiscoveryEngine>>();
    return engine;
}

}  // namespace

std::shared_ptr<ServiceDiscoveryEngine> ServiceDiscoveryEngine::shared() {
    // Loaded once, so the pointer tested is the one returned even if setShared() runs in between.
    if (auto engine = installedEngine().load()) return engine;
    return detail::AvahiServiceDiscovery::shared();
}

void ServiceDiscoveryEngine::setShared(std::shared_ptr<ServiceDiscoveryEngine> engine) {
    installedEngine().store(std::move(engine));
}

NetService::NetService(std::string type, std::string domain, std::string name,
                       std::shared_ptr<ServiceDiscoveryEngine> engine)
    : type_(std::move(type)), domain_(std::move(domain)), name_(std::move(name)), engine_(std::move(engine)) {}

NetService::~NetService() {
    // No shared pointer to this object can be made any more, so the engine gets a reference and
    // must not keep it.
    if (engine_) engine_->stopResolving(*this);
}

void NetService::resolve(double timeoutSeconds) {
    // Without an engine the delegate hears `invalid` before resolve() returns, not on a later turn
    // of the run loop.
    if (!engine_) return deliverNotResolved(NetServiceErrorInfo::of(NetServiceErrorCode::invalid));
    engine_->startResolving(std::static_pointer_cast<NetService>(shared_from_this()), timeoutSeconds);
}

void NetService::stop() {
    if (engine_) engine_->stopResolving(*this);
}

bool NetService::isEqual(const Object& other) const {
    auto service = dynamic_cast<const NetService*>(&other);
    return service && service->type_ == type_ && service->domain_ == domain_ && service->name_ == name_;
}

// Covers the same three fields as isEqual(), so resolving never changes the hash. The separator
// keeps "ab" + "c" apart from "a" + "bc".
std::size_t NetService::hash() const { return std::hash<std::string>()(type_ + '\n' + domain_ + '\n' + name_); }

void NetService::deliverResolved(std::optional<std::string> hostName, std::int64_t port) {
    // Stored before the delegate is told, because the delegate gets only the service and reads
    // both values from it.
    hostName_ = std::move(hostName);
    port_ = port;
    if (auto delegate = delegate_.lock()) delegate->netServiceDidResolveAddress(*this);
}

void NetService::deliverNotResolved(const NetServiceErrorInfo& error) {
    if (auto delegate = delegate_.lock()) delegate->netServiceDidNotResolve(*this, error);
}

void NetService::deliverStopped() {
    if (auto delegate = delegate_.lock()) delegate->netServiceDidStop(*this);
}

NetServiceBrowser::NetServiceBrowser(std::shared_ptr<ServiceDiscoveryEngine> engine) : engine_(std::move(engine)) {}

NetServiceBrowser::~NetServiceBrowser() {
    if (engine_) engine_->stopBrowsing(*this);
}

void NetServiceBrowser::searchForServices(const std::string& type, const std::string& domain) {
    if (!engine_) return deliverNotSearched(NetServiceErrorInfo::of(NetServiceErrorCode::invalid));
    engine_->startBrowsing(std::static_pointer_cast<NetServiceBrowser>(shared_from_this()), type, domain);
}

void NetServiceBrowser::stop() {
    if (engine_) engine_->stopBrowsing(*this);
}

void NetServiceBrowser::deliverFound(const std::shared_ptr<NetService>& service, bool moreComing) {
    if (auto delegate = delegate_.lock()) delegate->netServiceBrowserDidFindService(*this, service, moreComing);
}

void NetServiceBrowser::deliverRemoved(const std::shared_ptr<NetService>& service, bool moreComing) {
    if (auto delegate = delegate_.lock()) delegate->netServiceBrowserDidRemoveService(*this, service, moreComing);
}

void NetServiceBrowser::deliverNotSearched(const NetServiceErrorInfo& error) {
    if (auto delegate = delegate_.lock()) delegate->netServiceBrowserDidNotSearch(*this, error);
}

void NetServiceBrowser::deliverStopped() {
    if (auto delegate = delegate_.lock()) delegate->netServiceBrowserDidStopSearch(*this);
}

}  // namespace platform
