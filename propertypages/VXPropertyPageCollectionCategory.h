/*
 * Pairs a heading with its pages, both fixed at construction, as a platform object so that the
 * hosting outline can use it directly as a row item.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/propertypages/VXPropertyPage.h>

// A named group of pages in an editor's outline, in display order.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionCategory : public platform::Object {
public:
    VXPropertyPageCollectionCategory(std::string name, std::vector<VXPropertyPagePtr> propertyPages)
        : name_(std::move(name)), propertyPages_(std::move(propertyPages)) {}

    const std::string& name() const { return name_; }
    // The reference lasts only as long as the category; the pages themselves are shared pointers.
    const std::vector<VXPropertyPagePtr>& propertyPages() const { return propertyPages_; }

    std::string className() const override { return "VXPropertyPageCollectionCategory"; }

private:
    std::string name_;
    std::vector<VXPropertyPagePtr> propertyPages_;
};
