// The operations the framework adds to the host's service interfaces.

#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/runtime/services/VXSDKConnectionService.h>
#include <OrvexSDKKit/runtime/services/VXSDKImageService.h>
#include <OrvexSDKKit/runtime/services/VXSDKPropertiesService.h>
#include <OrvexSDKKit/runtime/services/VXSDKTextService.h>

// An empty `contains` is found at position 0, so the result is true even when `text` is empty too.
bool VXSDKTextService::text(const std::string& text, const std::string& contains) const {
    return text.find(contains) != std::string::npos;
}

bool VXSDKTextService::textContainsCaseInsensitive(const std::string& text, const std::string& contains,
                                                   bool caseInsensitive) const {
    // The parameter `text` hides the member function of that name, hence the explicit `this->`.
    if (!caseInsensitive) return this->text(text, contains);
    // Both sides are folded before the search; folding only one would miss a match such as "WEB"
    // in "Web01".
    return platform::foldCase(text).find(platform::foldCase(contains)) != std::string::npos;
}

// Not const, unlike the two tests above, because the host's four-argument function is not const.
bool VXSDKTextService::textContainsFuzzy(const std::string& text, const std::string& contains, bool fuzzy) {
    if (!fuzzy) return this->text(text, contains);
    // Four arguments select the host's virtual function: caseInsensitive is false, fuzzy is true.
    return this->text(text, contains, false, true);
}

void VXSDKConnectionService::connectAdHoc(const platform::UUID& templateID) {
    // Passes nullopt rather than an empty string, so the host can tell that no name was given.
    connectAdHocWithTemplateID(templateID, std::nullopt);
}

void VXSDKPropertiesService::registerPropertyPageCollection(
    const std::shared_ptr<VXPropertyPageCollection>& collection,
    const std::shared_ptr<VXPropertyPageCollectionOwner>& owner) {
    // The braces build a vector of one element even for a null collection, so the host would then
    // see a single null entry.
    registerPropertyPageCollections({collection}, owner);
}

void VXSDKPropertiesService::showProperties(const platform::UUID& objectID) {
    showPropertiesForObjectWithID(objectID, false);
}

VXSDKImageService::ImagePtr VXSDKImageService::iconForDataContainer(const ContainerPtr& container) {
    // False means that the connection state is not ignored.
    return iconForDataContainer(container, false);
}

VXSDKImageService::ImagePtr VXSDKImageService::icon(const VXImageInfo& info, VXImageSize size) {
    // The host interface takes a number, so the enum is converted here.
    return iconNamed(info.name, info.isTemplate, info.isVector, rawValue(size));
}

VXSDKImageService::ImagePtr VXSDKImageService::image(const VXImageInfo& info) {
    return imageNamed(info.name, info.isTemplate, info.isVector);
}

VXSDKImageService::ImagePtr VXSDKImageService::image(const VXImageInfo& info, platform::Size resizedTo) {
    auto original = image(info);
    // The copy below dereferences the image, so a missing one has to end here.
    if (!original) return nullptr;
    // Width and height are passed on independently; a 200 by 100 image asked for at 32 by 32 does
    // not keep its proportions.
    return vx_copyWithSize(*original, resizedTo.width, resizedTo.height);
}

VXSDKImageService::ImagePtr VXSDKImageService::image(const VXImageInfo& info, VXImageSize resizedTo) {
    // cgSize yields a platform::Size, which selects the overload above instead of calling this one
    // again.
    return image(info, cgSize(resizedTo));
}
