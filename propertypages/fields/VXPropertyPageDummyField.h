#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A place on a page that shows a control but binds no data of its own.
class ORVEXSDKKIT_EXPORT VXPropertyPageDummyField : public VXPropertyPageField,
                                                    public VXImplementablePropertyPageField {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageDummyField"; }
};

// Shows the field's image on its image view or button.
class ORVEXSDKKIT_EXPORT VXPropertyPageDummyFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageDummyFieldImpl(std::shared_ptr<VXPropertyPageDummyField> backingField);

    const std::shared_ptr<VXPropertyPageDummyField>& backingField() const { return field_; }

    platform::ImagePtr image() const override;
    void setImage(platform::ImagePtr image) override;

    std::string className() const override { return "VXPropertyPageDummyFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageDummyField> field_;
};
