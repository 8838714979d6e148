/*
 * Declares the abstract set of questions a host asks of an object editor, all const and pure
 * virtual, so an implementation must answer each one. One group describes the editor itself, while
 * canHandle, nameFor and iconFor answer for a given data container. Pages, categories, icons and
 * the feature set travel as shared pointers.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/propertypages/VXPropertyPage.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionFeatureSet.h>

// Declared ahead because the interface only passes categories by pointer; code that reads a
// category's pages must include its own header.
class VXPropertyPageCollectionCategory;
using VXPropertyPageCollectionCategoryPtr = std::shared_ptr<VXPropertyPageCollectionCategory>;

// A plug-in's whole object editor, as the host receives it: names and icons,
// the categories of its pages, the host features it wants and the objects
// it edits.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollection {
public:
    virtual ~VXPropertyPageCollection() = default;

    virtual std::string name() const = 0;
    virtual std::string templateName() const = 0;
    virtual std::string defaultSettingsName() const = 0;
    virtual platform::ImagePtr icon() const = 0;
    virtual platform::ImagePtr templateIcon() const = 0;
    virtual VXPropertyPageCollectionFeatureSet::Ptr featureSet() const = 0;
    virtual std::vector<VXPropertyPageCollectionCategoryPtr> categories() const = 0;
    virtual VXPropertyPagePtr defaultPropertyPage() const = 0;
    // This and the next two may answer null, as the base collection does.
    virtual VXPropertyPageCollectionCategoryPtr insertCommonCategoryAfter() const = 0;
    virtual VXPropertyPageCollectionCategoryPtr autoFillMappingParent() const = 0;
    virtual VXPropertyPageCollectionCategoryPtr connectionCredentialsParent() const = 0;
    virtual bool canHandle(const VXDataContainerPtr& dataContainer) const = 0;
    virtual std::string nameFor(const VXDataContainerPtr& dataContainer) const = 0;
    virtual platform::ImagePtr iconFor(const VXDataContainerPtr& dataContainer) const = 0;
};

using VXPropertyPageCollectionPtr = std::shared_ptr<VXPropertyPageCollection>;
