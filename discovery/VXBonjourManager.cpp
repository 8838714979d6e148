/*
 * Drives a service from found to resolved and tells the delegate at each step. A found service
 * enters resolvingServices_ and starts resolving; success moves it to resolvedServices_, while
 * failure or a stop just drops it. Each of these endings sends an incremental report, followed by
 * a final one if nothing is pending. resolvedIndex_ holds the same services as resolvedServices_
 * for quick identity checks, so the two must change together.
 */
#include <OrvexSDKKit/discovery/VXBonjourManager.h>

#include <algorithm>

#include <OrvexSDKKit/discovery/detail/BonjourManagerAccess.h>

namespace {

using platform::NetService;

// A key for looking a service up by identity without owning it.
std::shared_ptr<NetService> lookUp(NetService& service) { return {std::shared_ptr<NetService>(), &service}; }

}  // namespace

VXBonjourManager::VXBonjourManager(std::string serviceType, std::string domainName)
    : serviceType_(std::move(serviceType)),
      domainName_(std::move(domainName)),
      netServiceBrowser_(std::make_shared<platform::NetServiceBrowser>()) {}

void VXBonjourManager::setUp() {
    // Until this runs the browser has no delegate, so a search begun earlier would report nothing
    // here. It cannot move to the constructor, where shared_from_this has no owner to share.
    netServiceBrowser_->setDelegate(std::static_pointer_cast<VXBonjourManager>(shared_from_this()));
}

VXBonjourManager::~VXBonjourManager() {
    // Delegates are detached before the browser stops, so that neither the stop nor a service that
    // is still held elsewhere calls into an object being destroyed.
    netServiceBrowser_->setDelegate({});
    for (auto& service : resolvingServices_) service->setDelegate({});
    for (auto& service : resolvedServices_) service->setDelegate({});
    netServiceBrowser_->stop();
    resolvingServices_.clear();
    resolvedServices_.clear();
    resolvedIndex_.clear();
}

std::vector<VXBonjourService::Ptr> VXBonjourManager::resolvedServices() const {
    std::vector<VXBonjourService::Ptr> snapshots;
    snapshots.reserve(resolvedServices_.size());
    for (const auto& service : resolvedServices_) snapshots.push_back(std::make_shared<VXBonjourService>(*service));
    return snapshots;
}

// Both halves are needed: the browser may still announce services while none is resolving, and
// resolutions may still run after the last announcement.
bool VXBonjourManager::allServicesResolved() const { return !moreServicesComing_ && resolvingServices_.empty(); }

void VXBonjourManager::beginSearching() { netServiceBrowser_->searchForServices(serviceType_, domainName_); }

void VXBonjourManager::endSearching() { netServiceBrowser_->stop(); }

void VXBonjourManager::netServiceBrowserDidFindService(platform::NetServiceBrowser&,
                                                       const std::shared_ptr<NetService>& service, bool moreComing) {
    // Recorded before the null check, so an announcement without a service still updates the flag.
    moreServicesComing_ = moreComing;
    if (!service) return;
    // A service found again keeps its first entry, whose resolution restarts.
    const auto& resolving = *resolvingServices_.insert(service).first;
    // The set keeps its existing entry when an equal service is inserted, so this may be a
    // different object from the one passed in. The delegate is set before resolving starts so that
    // no outcome is missed.
    resolving->setDelegate(std::static_pointer_cast<VXBonjourManager>(shared_from_this()));
    resolving->resolve(resolveTimeout);
}

void VXBonjourManager::netServiceDidResolveAddress(NetService& service) {
    // Keep the entry alive while it moves between the lists.
    std::shared_ptr<NetService> keep;
    // The set matches by identity, so the entry found may be an equal but different object. Only
    // the very object that resolved is taken from it; otherwise shared ownership comes from the
    // service itself.
    if (auto entry = resolvingServices_.find(lookUp(service));
        entry != resolvingServices_.end() && entry->get() == &service)
        keep = *entry;
    if (!keep) keep = std::static_pointer_cast<NetService>(service.shared_from_this());
    // The index refuses an equal service, which keeps resolvedServices_ free of duplicates and the
    // first entry in its place. rewrites_ counts changes other than appending: resolving A, B and
    // A again, then removing B, leaves it at 2.
    if (resolvedIndex_.insert(keep).second)
        resolvedServices_.push_back(keep);
    else
        // The listed entry may read differently now.
        ++rewrites_;
    // Dropped before reporting, because the completeness check counts what is still resolving.
    dropFromResolving(service);
    reportIncremental();
    reportFinalIfComplete();
}

void VXBonjourManager::netServiceDidNotResolve(NetService& service, const platform::NetServiceErrorInfo&) {
    // A failed resolution adds nothing to the resolved list, but it may have been the last one
    // pending and so can complete the pass.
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
    // The object passed in and the listed entry can be equal yet distinct, so the delegate is
    // cleared on both.
    service->setDelegate({});
    dropFromResolving(*service);
    // The index tells whether the service was listed at all, which spares the linear scan for one
    // that never resolved.
    if (resolvedIndex_.erase(service) != 0) {
        std::erase_if(resolvedServices_, [&](const auto& entry) {
            if (!entry->isEqual(*service)) return false;
            entry->setDelegate({});
            return true;
        });
        ++rewrites_;
    }
    reportIncremental();
}

void VXBonjourManager::netServiceBrowserDidNotSearch(platform::NetServiceBrowser&,
                                                     const platform::NetServiceErrorInfo& error) {
    // A search that failed has nothing more coming, so the manager counts as
    // idle once its resolutions end.
    moreServicesComing_ = false;
    auto delegate = delegate_.lock();
    if (!delegate) return;
    // Both values must be present; if either is missing, the unknown-error report is sent instead.
    if (error.code && error.domain)
        delegate->bonjourManagerDidFailWithErrorCode(*this, static_cast<platform::NetServiceErrorCode>(*error.code),
                                                     *error.domain);
    else
        delegate->bonjourManagerDidFailWithUnknownError(*this);
}

void VXBonjourManager::netServiceBrowserDidStopSearch(platform::NetServiceBrowser&) {
    // Resolutions already under way are not cancelled here, so incremental reports and a final one
    // may still follow the cancellation.
    moreServicesComing_ = false;
    if (auto delegate = delegate_.lock()) delegate->bonjourManagerDidCancelSearch(*this);
}

void VXBonjourManager::dropFromResolving(NetService& service) {
    // Clears the delegate on the service and on the equal entry in the set, which may be another
    // object. Erasing may release the last reference, so service is not used after it.
    service.setDelegate({});
    if (auto entry = resolvingServices_.find(lookUp(service)); entry != resolvingServices_.end()) {
        (*entry)->setDelegate({});
        resolvingServices_.erase(entry);
    }
}

std::vector<VXBonjourService::Ptr> VXBonjourManager::reportedServices(const VXBonjourManagerDelegate& delegate) const {
    // Snapshots of a large network that nobody reads would make every
    // report cost the whole network.
    return discoverydetail::readsReportedServices(delegate) ? resolvedServices() : std::vector<VXBonjourService::Ptr>();
}

void VXBonjourManager::reportIncremental() {
    // Locking keeps the delegate alive for the whole call, even if its owner releases it
    // meanwhile.
    if (auto delegate = delegate_.lock())
        delegate->bonjourManagerDidFinishIncrementalSearchWithResolvedServices(*this, reportedServices(*delegate));
}

void VXBonjourManager::reportFinalIfComplete() {
    // With two services pending and no more coming, the first to end sends only an incremental
    // report; the second sends an incremental and then the final one.
    if (!allServicesResolved()) return;
    if (auto delegate = delegate_.lock())
        delegate->bonjourManagerDidFinishSearchWithResolvedServices(*this, reportedServices(*delegate));
}
