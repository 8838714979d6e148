#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// The place of an SSH algorithm list on a page. The plug-in supplies the
// control and moves the values with its own load and save handlers.
class ORVEXSDKKIT_EXPORT VXPropertyPageSSHCiphersField : public VXPropertyPageField,
                                                         public VXImplementablePropertyPageField {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageSSHCiphersField"; }
};

// The base implementation: load and save run the description's handlers
// alone, the toggles leave the control alone.
class ORVEXSDKKIT_EXPORT VXPropertyPageSSHCiphersFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageSSHCiphersFieldImpl(std::shared_ptr<VXPropertyPageSSHCiphersField> backingField);

    const std::shared_ptr<VXPropertyPageSSHCiphersField>& backingField() const { return field_; }

    std::string className() const override { return "VXPropertyPageSSHCiphersFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageSSHCiphersField> field_;
};
