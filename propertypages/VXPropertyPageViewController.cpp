/*
 * Supplies what pages have in common at run time: the computer-name filler set up when a view
 * appears, lookups through the shared service registry, and a process-wide cache of icons and
 * images. The uncached lookups ask a host service on each call. The cached ones build a key and
 * pass it with a fetch function to one template, which asks the image service only while the key's
 * entry is empty. The table and its entries have separate locks, taken one after the other.
 */
#include "VXPropertyPageViewController.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include <OrvexSDKKit/accessors/ConnectionProperties.h>
#include <OrvexSDKKit/datamodel/ObjectProperties.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageAutomaticComputerNameFiller.h>
#include <OrvexSDKKit/runtime/services/VXSDKOrvexDocumentService.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/services/VXSDKImageService.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>

VXPropertyPageViewController::VXPropertyPageViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<VXLogger> logger,
                                                           std::shared_ptr<VXLocalizer> localizer)
    : platform::ViewController(nibName.value_or(std::string())),
      logger_(std::move(logger)),
      localizer_(std::move(localizer)) {}

// The registry is read while the arguments are evaluated, before any part of the page exists, so
// it must be configured before a page is made this way.
VXPropertyPageViewController::VXPropertyPageViewController(std::optional<std::string> nibName)
    : VXPropertyPageViewController(std::move(nibName), platform::create<VXNilLogger>(),
                                   VXSDKServices::shared()->localizationService()->localizer()) {}

platform::ImagePtr VXPropertyPageViewController::icon() const {
    return platform::Image::named(platform::Image::standardApplicationIcon);
}

void VXPropertyPageViewController::viewDidAppear() {
    platform::ViewController::viewDidAppear();
    addAutomaticComputerNameFiller();
}

// Stops at the first condition that fails and then leaves a filler set earlier in place. The
// questions and the setter are virtual: by default the first answer is false and nothing happens,
// and a page takes part by overriding all three questions.
void VXPropertyPageViewController::addAutomaticComputerNameFiller() {
    if (!isAutomaticComputerNameFillerEnabled()) return;
    auto displayName = displayNameField();
    if (!displayName) return;
    auto computerName = computerNameField();
    if (!computerName) return;
    setAutomaticComputerNameFiller(VXPropertyPageAutomaticComputerNameFiller::make(displayName, computerName));
}

std::string VXPropertyPageViewController::objectTypeName(const std::shared_ptr<VXDataType>& dataType) {
    return VXSDKServices::shared()->orvexDocumentService()->objectTypeNameOfOrvexDocumentDataType(dataType);
}

std::string VXPropertyPageViewController::shortObjectTypeName(const std::shared_ptr<VXDataType>& dataType) {
    return VXSDKServices::shared()->orvexDocumentService()->shortObjectTypeNameOfOrvexDocumentDataType(dataType);
}

platform::ImagePtr VXPropertyPageViewController::uncachedIcon(const std::shared_ptr<VXDataType>& dataType,
                                                              VXImageSize size) {
    return VXSDKServices::shared()->imageService()->iconForOrvexDocumentDataType(dataType, rawValue(size));
}

platform::ImagePtr VXPropertyPageViewController::uncachedIcon(const VXDataContainerPtr& dataContainer,
                                                              VXImageSize size) {
    return VXSDKServices::shared()->imageService()->iconForOrvexDocumentDataContainer(dataContainer, rawValue(size));
}

platform::ImagePtr VXPropertyPageViewController::uncachedIcon(const VXDataContainerPtr& dataContainer) {
    return VXSDKServices::shared()->imageService()->iconForDataContainer(dataContainer, false);
}

// The result is not null: an absent accessor and one of another class both fail the cast in
// typedPropertyAccessor, which raises the error instead of returning.
std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Object> VXPropertyPageViewController::objectPropertyAccessor(
    const VXDataContainerPtr& dataContainer) {
    return typedPropertyAccessor<VXDataPropertyAccessors::OrvexDocument::Object>(dataContainer);
}

std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Connection>
VXPropertyPageViewController::connectionPropertyAccessor(const VXDataContainerPtr& dataContainer) {
    return typedPropertyAccessor<VXDataPropertyAccessors::OrvexDocument::Connection>(dataContainer);
}

std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Connection::RemoteDesktop>
VXPropertyPageViewController::remoteDesktopConnectionPropertyAccessor(const VXDataContainerPtr& dataContainer) {
    return typedPropertyAccessor<VXDataPropertyAccessors::OrvexDocument::Connection::RemoteDesktop>(dataContainer);
}

// Appends in the given order without looking for duplicates, so a field passed twice is listed
// twice. It writes to the list directly, so an override of addField does not see these fields; a
// subclass that must see them overrides this method too.
void VXPropertyPageViewController::addFields(const std::vector<VXPropertyPageFieldPtr>& fields) {
    fields_.insert(fields_.end(), fields.begin(), fields.end());
}

namespace {

// Icons by image (kind 0) or by object type (kind 1), and full-size images
// (kind 2); the size is 0 for images. Each key has an entry of its own, so
// that first uses from several threads fetch and store once, while the host's
// image service is called without the table locked: a service that asks the
// cache for another image meanwhile does not wait on itself.
using CacheKey = std::tuple<int, std::string, bool, bool, std::uint32_t>;

// The mutex guards the image, which is null until a fetch has succeeded.
struct CacheEntry {
    std::mutex mutex;
    platform::ImagePtr image;
};

// This mutex guards the map only. It must not be held while an entry's mutex is taken: a fetch
// runs under its entry's lock and may come back here for another key, and the opposite order could
// deadlock.
struct ImageCaches {
    std::mutex mutex;
    std::map<CacheKey, std::shared_ptr<CacheEntry>> images;
};

// Built on first use, which C++ makes safe when several threads arrive at once.
ImageCaches& caches() {
    static ImageCaches shared;
    return shared;
}

// Two threads asking for the same new key get the same entry: the first fetches under the entry's
// lock, the second waits and then finds the image there. Requests for other keys share only the
// short table lookup. A fetch must not ask for its own key, since the entry's mutex is not
// recursive.
template <class Fetch>
platform::ImagePtr cached(const CacheKey& key, Fetch fetch, const std::string& failure) {
    auto& shared = caches();
    std::shared_ptr<CacheEntry> entry;
    {
        std::lock_guard lock(shared.mutex);
        // The reference points into the map and is good only under the table lock. The copy in
        // entry outlives the lock, and keeps the entry alive even if the table is emptied
        // meanwhile.
        auto& slot = shared.images[key];
        if (!slot) slot = std::make_shared<CacheEntry>();
        entry = slot;
    }
    std::lock_guard lock(entry->mutex);
    // If the fetch throws, the entry stays empty and the next caller tries again.
    if (!entry->image) {
        auto image = fetch(*VXSDKServices::shared()->imageService());
        if (!image) platform::fatal(failure);
        entry->image = std::move(image);
    }
    // Callers of one key share this image object, so a change made to it by one page shows in the
    // others.
    return entry->image;
}

}  // namespace

// The flags and the size are part of the key: a template, non-vector image "star" at raw size 16
// is stored under {0, "star", true, false, 16}, and at 32 it gets a second entry.
platform::ImagePtr VXPropertyPageViewController::cachedIcon(const VXImageInfo& info, VXImageSize size) {
    const auto raw = static_cast<std::uint32_t>(size);
    return cached(
        {0, info.name, info.isTemplate, info.isVector, raw},
        [&](VXSDKImageService& service) { return service.icon(info, size); },
        "Error while getting icon named \"" + info.name + "\" of size " + std::to_string(raw) + ".");
}

platform::ImagePtr VXPropertyPageViewController::cachedIcon(const std::shared_ptr<VXDataType>& dataType,
                                                            VXImageSize size) {
    const auto raw = static_cast<std::uint32_t>(size);
    // A null type is keyed by the empty name but still reaches the service as null.
    const std::string name = dataType ? dataType->rawValue() : std::string();
    return cached(
        {1, name, false, false, raw},
        [&](VXSDKImageService& service) { return service.iconForOrvexDocumentDataType(dataType, raw); },
        "Error while getting icon for Orvex Object Type named \"" + name + "\" of size " + std::to_string(raw) + ".");
}

platform::ImagePtr VXPropertyPageViewController::cachedImage(const VXImageInfo& info) {
    return cached(
        {2, info.name, info.isTemplate, info.isVector, 0},
        [&](VXSDKImageService& service) { return service.image(info); },
        "Error while getting image named \"" + info.name + "\".");
}

// A fetch under way is not disturbed: its caller holds the entry and still gets the image, but the
// table no longer knows it, so the next request fetches anew.
void VXPropertyPageViewController::emptyImageCaches() {
    auto& shared = caches();
    std::lock_guard lock(shared.mutex);
    shared.images.clear();
}
