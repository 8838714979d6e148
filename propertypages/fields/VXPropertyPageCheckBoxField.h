#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageButtonField.h>

// A check box bound to a Boolean property, or to a 32-bit integer one that
// is on only when it holds 1.
class ORVEXSDKKIT_EXPORT VXPropertyPageCheckBoxField : public VXPropertyPageField,
                                                       public VXImplementablePropertyPageField {
public:
    // The property is a 32-bit integer (1 on, anything else off; written as
    // 1 or 0) rather than a Boolean.
    virtual bool isTriStateIntValue() const { return isTriStateIntValue_; }
    virtual void setIsTriStateIntValue(bool value) { isTriStateIntValue_ = value; }
    // The box shows the opposite of the stored value.
    virtual bool negateValue() const { return negateValue_; }
    virtual void setNegateValue(bool value) { negateValue_ = value; }

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageCheckBoxField"; }

private:
    bool isTriStateIntValue_ = false;
    bool negateValue_ = false;
};

// The button implementation, bound: loading sets the box on or off (never
// mixed); saving counts on and mixed as true.
class ORVEXSDKKIT_EXPORT VXPropertyPageCheckBoxFieldImpl : public VXPropertyPageButtonFieldImpl {
public:
    explicit VXPropertyPageCheckBoxFieldImpl(std::shared_ptr<VXPropertyPageCheckBoxField> backingField);

    const std::shared_ptr<VXPropertyPageCheckBoxField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;

    std::string className() const override { return "VXPropertyPageCheckBoxFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageCheckBoxField> field_;
};
