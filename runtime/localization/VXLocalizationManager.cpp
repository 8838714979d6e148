#include <OrvexSDKKit/runtime/localization/VXLocalizationManager.h>

#include <mutex>

VXLocalizationManager::VXLocalizationManager() : mainBundleLocalizer_(VXBundleLocalizer::main()) {}

const std::shared_ptr<VXLocalizationManager>& VXLocalizationManager::shared() {
    static auto& manager = *new std::shared_ptr<VXLocalizationManager>(std::make_shared<VXLocalizationManager>());
    return manager;
}

VXLocalizerPtr VXLocalizationManager::localizerForBundle(const platform::BundlePtr& bundle) {
    // Identity, not equality: another object over the same folder is cached.
    if (bundle == platform::Bundle::main()) return mainBundleLocalizer_;
    if (!bundle) return mainBundleLocalizer_;  // no bundle: the application's texts
    {
        std::shared_lock read(cachingQueue_);
        auto found = cachedLocalizers_.find(bundle);
        if (found != cachedLocalizers_.end()) return found->second;
    }
    // Two threads that miss at once each create a localizer; the later one
    // stays in the cache.
    auto created = std::make_shared<VXBundleLocalizer>(bundle);
    std::unique_lock write(cachingQueue_);
    cachedLocalizers_.insert_or_assign(bundle, created);
    return created;
}

std::size_t VXLocalizationManager::cachedLocalizerCount() const {
    std::shared_lock read(cachingQueue_);
    return cachedLocalizers_.size();
}

std::string VXLocalizationManager::localize(const std::string& key, const platform::BundlePtr& bundle) {
    return localizerForBundle(bundle)->localize(key);
}
