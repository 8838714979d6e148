#include <OrvexSDKKit/discovery/VXBonjourManager.h>

#include <algorithm>

namespace {

using platform::NetService;

bool contains(const std::vector<std::shared_ptr<NetService>>& list, const NetService& service) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry->isEqual(service); });
}

void removeEqual(std::vector<std::shared_ptr<NetService>>& list, const NetService& service) {
    std::erase_if(list, [&](const auto& entry) { return entry->isEqual(service); });
}

}  // namespace

VXBonjourManager::VXBonjourManager(std::string serviceType, std::string domainName)
    : serviceType_(std::move(serviceType)),
      domainName_(std::move(domainName)),
      netServiceBrowser_(std::make_shared<platform::NetServiceBrowser>()) {}

void VXBonjourManager::setUp() {
    netServiceBrowser_->setDelegate(std::static_pointer_cast<VXBonjourManager>(shared_from_this()));
}

VXBonjourManager::~VXBonjourManager() {
    netServiceBrowser_->setDelegate({});
    for (auto* list : {&resolvingServices_, &resolvedServices_})
        for (auto& service : *list) service->setDelegate({});
    netServiceBrowser_->stop();
    resolvingServices_.clear();
    resolvedServices_.clear();
}

std::vector<VXBonjourService::Ptr> VXBonjourManager::resolvedServices() const {
    std::vector<VXBonjourService::Ptr> snapshots;
    snapshots.reserve(resolvedServices_.size());
    for (const auto& service : resolvedServices_) snapshots.push_back(std::make_shared<VXBonjourService>(*service));
    return snapshots;
}

bool VXBonjourManager::allServicesResolved() const { return !moreServicesComing_ && resolvingServices_.empty(); }

void VXBonjourManager::beginSearching() { netServiceBrowser_->searchForServices(serviceType_, domainName_); }

void VXBonjourManager::endSearching() { netServiceBrowser_->stop(); }

void VXBonjourManager::netServiceBrowserDidFindService(platform::NetServiceBrowser&,
                                                       const std::shared_ptr<NetService>& service, bool moreComing) {
    moreServicesComing_ = moreComing;
    if (!service) return;
    // A service found again keeps its first entry, whose resolution restarts.
    auto entry = std::find_if(resolvingServices_.begin(), resolvingServices_.end(),
                              [&](const auto& e) { return e->isEqual(*service); });
    std::shared_ptr<NetService> resolving = service;
    if (entry == resolvingServices_.end())
        resolvingServices_.push_back(service);
    else
        resolving = *entry;
    resolving->setDelegate(std::static_pointer_cast<VXBonjourManager>(shared_from_this()));
    resolving->resolve(resolveTimeout);
}

void VXBonjourManager::netServiceDidResolveAddress(NetService& service) {
    // Keep the entry alive while it moves between the lists.
    std::shared_ptr<NetService> keep;
    for (const auto& entry : resolvingServices_)
        if (entry.get() == &service) keep = entry;
    if (!contains(resolvedServices_, service))
        resolvedServices_.push_back(keep ? keep : std::static_pointer_cast<NetService>(service.shared_from_this()));
    dropFromResolving(service);
    reportIncremental();
    reportFinalIfComplete();
}

void VXBonjourManager::netServiceDidNotResolve(NetService& service, const platform::NetServiceErrorInfo&) {
    dropFromResolving(service);
    reportIncremental();
    reportFinalIfComplete();
}

void VXBonjourManager::netServiceDidStop(NetService& service) {
    dropFromResolving(service);
    reportIncremental();
    reportFinalIfComplete();
}

void VXBonjourManager::netServiceBrowserDidRemoveService(platform::NetServiceBrowser&,
                                                         const std::shared_ptr<NetService>& service, bool moreComing) {
    moreServicesComing_ = moreComing;
    if (!service) return;
    service->setDelegate({});
    dropFromResolving(*service);
    for (auto& entry : resolvedServices_)
        if (entry->isEqual(*service)) entry->setDelegate({});
    removeEqual(resolvedServices_, *service);
    reportIncremental();
}

void VXBonjourManager::netServiceBrowserDidNotSearch(platform::NetServiceBrowser&,
                                                     const platform::NetServiceErrorInfo& error) {
    // A search that failed has nothing more coming, so the manager counts as
    // idle once its resolutions end.
    moreServicesComing_ = false;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (error.code && error.domain)
        delegate->bonjourManagerDidFailWithErrorCode(*this, static_cast<platform::NetServiceErrorCode>(*error.code),
                                                     *error.domain);
    else
        delegate->bonjourManagerDidFailWithUnknownError(*this);
}

void VXBonjourManager::netServiceBrowserDidStopSearch(platform::NetServiceBrowser&) {
    moreServicesComing_ = false;
    if (auto delegate = delegate_.lock()) delegate->bonjourManagerDidCancelSearch(*this);
}

void VXBonjourManager::dropFromResolving(NetService& service) {
    service.setDelegate({});
    for (auto& entry : resolvingServices_)
        if (entry->isEqual(service)) entry->setDelegate({});
    removeEqual(resolvingServices_, service);
}

void VXBonjourManager::reportIncremental() {
    if (auto delegate = delegate_.lock())
        delegate->bonjourManagerDidFinishIncrementalSearchWithResolvedServices(*this, resolvedServices());
}

void VXBonjourManager::reportFinalIfComplete() {
    if (!allServicesResolved()) return;
    if (auto delegate = delegate_.lock())
        delegate->bonjourManagerDidFinishSearchWithResolvedServices(*this, resolvedServices());
}
