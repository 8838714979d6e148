/*
 * Runs one browser manager per service type and folds their reports into a single stream of
 * updates. Construction makes the managers, setUp attaches this object as their delegate, and only
 * then can their reports arrive here. Each callback ends in reportUpdate, which rebuilds the
 * combined list instead of using the one it was handed.
 */
#include <OrvexSDKKit/discovery/VXBonjourInventoryManager.h>

VXBonjourInventoryManager::VXBonjourInventoryManager(std::vector<std::string> serviceTypes)
    : serviceTypes_(std::move(serviceTypes)) {
    for (const auto& type : serviceTypes_) bonjourManagers_.push_back(platform::create<VXBonjourManager>(type, ""));
}

void VXBonjourInventoryManager::setUp() {
    // shared_from_this needs an owning shared_ptr, which does not exist yet in the constructor,
    // hence this separate step.
    auto self = std::static_pointer_cast<VXBonjourInventoryManager>(shared_from_this());
    for (auto& manager : bonjourManagers_) manager->setDelegate(self);
}

VXBonjourInventoryManager::~VXBonjourInventoryManager() {
    for (auto& manager : bonjourManagers_) {
        // bonjourManagers() shares the managers, so one may outlive this object. The delegate is
        // cleared before the search ends so that stopping sends no report here.
        manager->setDelegate({});
        manager->endSearching();
    }
}

std::vector<VXBonjourService::Ptr> VXBonjourInventoryManager::resolvedServices() const {
    std::vector<VXBonjourService::Ptr> services;
    for (const auto& manager : bonjourManagers_) {
        auto resolved = manager->resolvedServices();
        services.insert(services.end(), resolved.begin(), resolved.end());
    }
    return services;
}

void VXBonjourInventoryManager::beginSearching() {
    for (auto& manager : bonjourManagers_) manager->beginSearching();
}

void VXBonjourInventoryManager::endSearching() {
    for (auto& manager : bonjourManagers_) manager->endSearching();
}

void VXBonjourInventoryManager::reportUpdate() {
    // With three services in one manager and two in another, a report from either sends all five.
    if (auto delegate = delegate_.lock())
        delegate->bonjourInventoryManagerDidUpdateInventoryWithResolvedServices(*this, resolvedServices());
}

// Cancellations and failures are updates like any other to the host.
void VXBonjourInventoryManager::bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
    VXBonjourManager&, const std::vector<VXBonjourService::Ptr>&) {
    reportUpdate();
}

void VXBonjourInventoryManager::bonjourManagerDidFinishSearchWithResolvedServices(
    VXBonjourManager&, const std::vector<VXBonjourService::Ptr>&) {
    reportUpdate();
}

void VXBonjourInventoryManager::bonjourManagerDidCancelSearch(VXBonjourManager&) { reportUpdate(); }

void VXBonjourInventoryManager::bonjourManagerDidFailWithErrorCode(VXBonjourManager&, platform::NetServiceErrorCode,
                                                                   std::int64_t) {
    reportUpdate();
}

void VXBonjourInventoryManager::bonjourManagerDidFailWithUnknownError(VXBonjourManager&) { reportUpdate(); }
