#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A whole number (signed, 32 bits) in a text field.
class ORVEXSDKKIT_EXPORT VXPropertyPageInt32TextField : public VXPropertyPageField,
                                                        public VXImplementablePropertyPageField {
public:
    // Copied into the control once, when the implementation is made.
    virtual const std::string& placeholderText() const { return placeholderText_; }
    virtual void setPlaceholderText(std::string text) { placeholderText_ = std::move(text); }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageInt32TextField"; }

private:
    std::string placeholderText_;
};

// Binds a platform text field to a 32-bit integer property. Saving takes
// the field's whole text as the number, read with the field's number
// formatter and within its limits when it has one: text that is not a whole
// number (a fraction too, where the formatter allows fractions), or one
// outside those limits or the 32-bit range, is refused with a formatting
// error ("NSCocoaErrorDomain", 2048) and nothing is written, rather than
// wrapped or cut to the number it starts with. Empty text saves 0, the
// control's reading of it, so that a field can be cleared.
class ORVEXSDKKIT_EXPORT VXPropertyPageInt32TextFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageInt32TextFieldImpl(std::shared_ptr<VXPropertyPageInt32TextField> backingField);

    const std::shared_ptr<VXPropertyPageInt32TextField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPageInt32TextFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageInt32TextField> field_;
};
