#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A single line of text bound to a string property.
class ORVEXSDKKIT_EXPORT VXPropertyPageStringTextField : public VXPropertyPageField,
                                                         public VXImplementablePropertyPageField {
public:
    // Copied into the control once, when the implementation is made.
    virtual const std::string& placeholderText() const { return placeholderText_; }
    virtual void setPlaceholderText(std::string text) { placeholderText_ = std::move(text); }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageStringTextField"; }

private:
    std::string placeholderText_;
};

// Binds a platform text field: its string value is the property's text,
// written back exactly as shown.
class ORVEXSDKKIT_EXPORT VXPropertyPageStringTextFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageStringTextFieldImpl(std::shared_ptr<VXPropertyPageStringTextField> backingField);

    const std::shared_ptr<VXPropertyPageStringTextField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPageStringTextFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageStringTextField> field_;
};
