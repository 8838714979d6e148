#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

// Hands out one localizer per bundle and keeps them. The application's main
// bundle always gets VXBundleLocalizer::main().
class ORVEXSDKKIT_EXPORT VXLocalizationManager : public platform::Object {
public:
    VXLocalizationManager();

    // One per process, created on first use. Other managers have caches of
    // their own.
    static const std::shared_ptr<VXLocalizationManager>& shared();

    // localizerForBundle:
    VXLocalizerPtr localizerForBundle(const platform::BundlePtr& bundle);
    // localize:forBundle:
    std::string localize(const std::string& key, const platform::BundlePtr& bundle);

    const VXLocalizerPtr& mainBundleLocalizer() const { return mainBundleLocalizer_; }
    std::size_t cachedLocalizerCount() const;
    // The label of the queue that guards the cache.
    static constexpr const char* cachingQueueLabel = "com.quillfen.OrvexSDKKit.VXLocalizationManager.cachingQueue";

private:
    // Bundles are keys by the platform's equality of bundles (their paths).
    struct BundleHash {
        std::size_t operator()(const platform::BundlePtr& bundle) const { return bundle->hash(); }
    };
    struct BundleEqual {
        bool operator()(const platform::BundlePtr& a, const platform::BundlePtr& b) const { return a->isEqual(*b); }
    };

    // The caching queue: reads run side by side, a write runs alone.
    mutable std::shared_mutex cachingQueue_;
    VXLocalizerPtr mainBundleLocalizer_;
    std::unordered_map<platform::BundlePtr, VXLocalizerPtr, BundleHash, BundleEqual> cachedLocalizers_;
};
