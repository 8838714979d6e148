#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A date picker on a page; `readOnly` is for the host.
class ORVEXSDKKIT_EXPORT VXPropertyPageDatePickerField : public VXPropertyPageField,
                                                         public VXImplementablePropertyPageField {
public:
    virtual bool readOnly() const { return readOnly_; }
    virtual void setReadOnly(bool value) { readOnly_ = value; }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageDatePickerField"; }

private:
    bool readOnly_ = false;
};

// Read-only mode disables the picker. The enabled toggle is the base one: it
// leaves the picker alone and runs none of the description's handlers.
class ORVEXSDKKIT_EXPORT VXPropertyPageDatePickerFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageDatePickerFieldImpl(std::shared_ptr<VXPropertyPageDatePickerField> backingField);

    const std::shared_ptr<VXPropertyPageDatePickerField>& backingField() const { return field_; }

    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPageDatePickerFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageDatePickerField> field_;
};
