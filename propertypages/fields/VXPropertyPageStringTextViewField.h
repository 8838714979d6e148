#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// Several lines of text bound to a string property.
class ORVEXSDKKIT_EXPORT VXPropertyPageStringTextViewField : public VXPropertyPageField,
                                                             public VXImplementablePropertyPageField {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageStringTextViewField"; }
};

// Binds a platform text view (the view itself, not a scroll view around it).
// Both toggles set whether it can be edited, so the later one decides.
class ORVEXSDKKIT_EXPORT VXPropertyPageStringTextViewFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageStringTextViewFieldImpl(std::shared_ptr<VXPropertyPageStringTextViewField> backingField);

    const std::shared_ptr<VXPropertyPageStringTextViewField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPageStringTextViewFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageStringTextViewField> field_;
};
