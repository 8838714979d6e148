#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupFieldItem.h>

// A choice among entries for a property stored as a signed 32-bit integer.
class ORVEXSDKKIT_EXPORT VXPropertyPagePopupField : public VXPropertyPageField,
                                                    public VXImplementablePropertyPageField {
public:
    // The entries in menu order; installed into the control once, when the
    // implementation is made.
    virtual const std::vector<VXPropertyPagePopupFieldItemPtr>& items() const { return items_; }
    virtual void setItems(std::vector<VXPropertyPagePopupFieldItemPtr> items) { items_ = std::move(items); }
    // Stored for the host; the framework does not read it.
    virtual bool excludeItemsFromSearch() const { return excludeItemsFromSearch_; }
    virtual void setExcludeItemsFromSearch(bool value) { excludeItemsFromSearch_ = value; }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPagePopupField"; }

private:
    std::vector<VXPropertyPagePopupFieldItemPtr> items_;
    bool excludeItemsFromSearch_ = false;
};

// Binds a pop-up button. Loading selects the first entry that stands for the
// stored number (none when no entry does); saving writes the selected
// entry's first value, or 0 when the selection stands for no value. A
// read-only pop-up is disabled.
class ORVEXSDKKIT_EXPORT VXPropertyPagePopupFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPagePopupFieldImpl(std::shared_ptr<VXPropertyPagePopupField> backingField);

    const std::shared_ptr<VXPropertyPagePopupField>& backingField() const { return field_; }
    // True once the entries were installed, which happens as the
    // implementation is made.
    bool isInternalHandlingEnabled() const { return isInternalHandlingEnabled_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPagePopupFieldImpl"; }

private:
    friend class VXPropertyPagePopupField;
    // Replaces the button's entries by one per item (a searchable button
    // keeps its search entry).
    void installItems();

    std::shared_ptr<VXPropertyPagePopupField> field_;
    bool isInternalHandlingEnabled_ = false;
};
