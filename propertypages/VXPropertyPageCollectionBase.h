#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataType.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollection.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionCategory.h>

// A collection with neutral answers: no template or default-setting names,
// no features, no host pages placed. It handles exactly the containers of
// its data type, and none without one.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionBase : public platform::Object, public VXPropertyPageCollection {
public:
    VXPropertyPageCollectionBase(std::string name, platform::ImagePtr icon,
                                 std::vector<VXPropertyPageCollectionCategoryPtr> categories,
                                 std::shared_ptr<VXDataType> handledDataType = nullptr);

    std::string name() const override { return name_; }
    std::string templateName() const override { return {}; }
    std::string defaultSettingsName() const override { return {}; }
    platform::ImagePtr icon() const override { return icon_; }
    platform::ImagePtr templateIcon() const override { return nullptr; }
    // A new empty set on every read.
    VXPropertyPageCollectionFeatureSet::Ptr featureSet() const override;
    std::vector<VXPropertyPageCollectionCategoryPtr> categories() const override { return categories_; }
    VXPropertyPagePtr defaultPropertyPage() const override { return nullptr; }
    VXPropertyPageCollectionCategoryPtr insertCommonCategoryAfter() const override { return nullptr; }
    VXPropertyPageCollectionCategoryPtr autoFillMappingParent() const override { return nullptr; }
    VXPropertyPageCollectionCategoryPtr connectionCredentialsParent() const override { return nullptr; }
    const std::shared_ptr<VXDataType>& handledDataType() const { return handledDataType_; }

    bool canHandle(const VXDataContainerPtr& dataContainer) const override;
    // A connection template's name, a default setting's name (which wins),
    // else the name; an empty special name falls through.
    std::string nameFor(const VXDataContainerPtr& dataContainer) const override;
    // A connection template's icon when there is one, else the icon.
    platform::ImagePtr iconFor(const VXDataContainerPtr& dataContainer) const override;

    std::string className() const override { return "VXPropertyPageCollectionBase"; }

private:
    std::vector<VXPropertyPageCollectionCategoryPtr> categories_;
    std::string name_;
    platform::ImagePtr icon_;
    std::shared_ptr<VXDataType> handledDataType_;
};

// The editor of a connection kind: with template and default-setting names
// and the features connections use (notes, tasks, custom properties and
// custom fields).
class ORVEXSDKKIT_EXPORT VXConnectionPropertyPageCollection : public VXPropertyPageCollectionBase {
public:
    VXConnectionPropertyPageCollection(std::string name, platform::ImagePtr icon,
                                       std::vector<VXPropertyPageCollectionCategoryPtr> categories,
                                       std::shared_ptr<VXDataType> handledDataType, std::string templateName,
                                       std::string defaultSettingsName, platform::ImagePtr templateIcon);

    std::string templateName() const override { return templateName_; }
    std::string defaultSettingsName() const override { return defaultSettingsName_; }
    platform::ImagePtr templateIcon() const override { return templateIcon_; }
    VXPropertyPageCollectionFeatureSet::Ptr featureSet() const override;

    std::string className() const override { return "VXConnectionPropertyPageCollection"; }

private:
    std::string templateName_;
    std::string defaultSettingsName_;
    platform::ImagePtr templateIcon_;
};
