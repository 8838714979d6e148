#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// Shows who created and last modified the object, and when, in an object
// metadata view. Read-only: it writes nothing.
class ORVEXSDKKIT_EXPORT VXPropertyPageMetaDataField : public VXPropertyPageField,
                                                       public VXImplementablePropertyPageField {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageMetaDataField"; }
};

// Loading reads the container's creation and modification properties into
// the metadata view (no key of the field's own); a failed read leaves the
// view as it was. Saving and validation run the description's handlers
// alone; the toggles change nothing.
class ORVEXSDKKIT_EXPORT VXPropertyPageMetaDataFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageMetaDataFieldImpl(std::shared_ptr<VXPropertyPageMetaDataField> backingField);

    const std::shared_ptr<VXPropertyPageMetaDataField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;

    std::string className() const override { return "VXPropertyPageMetaDataFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageMetaDataField> field_;
};
