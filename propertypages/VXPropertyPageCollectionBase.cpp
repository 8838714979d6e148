/*
 * Supplies the default behaviour of a collection and the feature set of a connection editor.
 * nameFor and iconFor resolve the given container to its document accessor, read marker values
 * from the accessor's container and then choose between the virtual name and icon getters. A
 * subclass therefore changes the outcome by overriding the getters alone. canHandle takes no part
 * in this: it only compares data types.
 */
#include "VXPropertyPageCollectionBase.h"

#include <OrvexSDKKit/accessors/ConnectionProperties.h>
#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>
#include <OrvexSDKKit/platform/base/Error.h>

namespace {

// The two markers are hints for the name and icon: a container that cannot
// answer is neither a template nor a default setting.
bool readsTrue(const VXDataContainerPtr& container, const std::string& key) {
    try {
        return container->boolFor(key);
    } catch (const platform::ErrorException&) {
        // Only ErrorException counts as an unanswered marker; other exceptions still reach the
        // caller.
        return false;
    }
}

// The accessor's container while it is alive, and whether the accessor is a
// connection's.
struct AccessedObject {
    // May be null, so it is tested before a marker is read.
    VXDataContainerPtr container;
    bool isConnection = false;
};

AccessedObject accessedObject(const VXDataContainerPtr& dataContainer) {
    auto accessor = orvexDocumentPropertyAccessor(dataContainer);
    // The empty result has no container and is no connection, so the plain name and icon follow.
    if (!accessor) return {};
    return {accessor->dataContainer(),
            std::dynamic_pointer_cast<VXDataPropertyAccessors::OrvexDocument::Connection>(accessor) != nullptr};
}

bool isConnectionTemplate(const AccessedObject& object) {
    // The order matters: the marker is read only once the object is known to be a connection with
    // a container.
    return object.isConnection && object.container && readsTrue(object.container, "IsConnectionTemplate");
}

}  // namespace

VXPropertyPageCollectionBase::VXPropertyPageCollectionBase(std::string name, platform::ImagePtr icon,
                                                           std::vector<VXPropertyPageCollectionCategoryPtr> categories,
                                                           std::shared_ptr<VXDataType> handledDataType)
    : categories_(std::move(categories)),
      name_(std::move(name)),
      icon_(std::move(icon)),
      handledDataType_(std::move(handledDataType)) {}

VXPropertyPageCollectionFeatureSet::Ptr VXPropertyPageCollectionBase::featureSet() const {
    // Sets can be changed in place, so a shared one would carry one caller's change to the next.
    return platform::create<VXPropertyPageCollectionFeatureSet>(0);
}

bool VXPropertyPageCollectionBase::canHandle(const VXDataContainerPtr& dataContainer) const {
    if (!handledDataType_ || !dataContainer) return false;
    auto dataType = dataContainer->dataType();
    // Compares the types themselves rather than the two pointers.
    return dataType && *dataType == *handledDataType_;
}

std::string VXPropertyPageCollectionBase::nameFor(const VXDataContainerPtr& dataContainer) const {
    std::string result;
    auto object = accessedObject(dataContainer);
    if (isConnectionTemplate(object) && !templateName().empty()) result = templateName();
    // Runs second so that it overwrites a template name. With both markers true and the names "T"
    // and "D" the result is "D"; with an empty default-setting name it stays "T".
    if (object.container && readsTrue(object.container, "IsDefaultSetting") && !defaultSettingsName().empty())
        result = defaultSettingsName();
    return result.empty() ? name() : result;
}

platform::ImagePtr VXPropertyPageCollectionBase::iconFor(const VXDataContainerPtr& dataContainer) const {
    // A template without its own icon falls through to the ordinary one.
    if (isConnectionTemplate(accessedObject(dataContainer)))
        if (auto image = templateIcon()) return image;
    return icon();
}

VXConnectionPropertyPageCollection::VXConnectionPropertyPageCollection(
    std::string name, platform::ImagePtr icon, std::vector<VXPropertyPageCollectionCategoryPtr> categories,
    std::shared_ptr<VXDataType> handledDataType, std::string templateName, std::string defaultSettingsName,
    platform::ImagePtr templateIcon)
    : VXPropertyPageCollectionBase(std::move(name), std::move(icon), std::move(categories), std::move(handledDataType)),
      templateName_(std::move(templateName)),
      defaultSettingsName_(std::move(defaultSettingsName)),
      templateIcon_(std::move(templateIcon)) {}

VXPropertyPageCollectionFeatureSet::Ptr VXConnectionPropertyPageCollection::featureSet() const {
    using Set = VXPropertyPageCollectionFeatureSet;
    // The raw values 1, 128, 256 and 512 combine to 897.
    return Set::fromFlags({Set::notes(), Set::connectionTasks(), Set::customProperties(), Set::customFields()});
}
