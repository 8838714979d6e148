#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// A push button on a page; it reads and writes nothing by itself.
class ORVEXSDKKIT_EXPORT VXPropertyPageButtonField : public VXPropertyPageField,
                                                     public VXImplementablePropertyPageField {
public:
    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageButtonField"; }
};

// The label text and image are the button's own title and image; enabling
// and read-only mode both set whether it is enabled. Load and save run only
// the description's handlers.
class ORVEXSDKKIT_EXPORT VXPropertyPageButtonFieldImpl : public VXPropertyPageFieldImpl {
public:
    explicit VXPropertyPageButtonFieldImpl(std::shared_ptr<VXPropertyPageButtonField> backingField);

    // The push-button description; none for the kinds that share this
    // implementation with a description of their own (the check box).
    std::shared_ptr<VXPropertyPageButtonField> backingField() const {
        return std::dynamic_pointer_cast<VXPropertyPageButtonField>(VXPropertyPageFieldImpl::backingField());
    }

    std::optional<std::string> labelText() const override;
    void setLabelText(std::optional<std::string> text) override;
    platform::ImagePtr image() const override;
    void setImage(platform::ImagePtr image) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    // The title from the description's stored label text (none: the empty
    // title), the image from its stored image; run once at creation.
    void showTitleAndImage();

    std::string className() const override { return "VXPropertyPageButtonFieldImpl"; }

protected:
    // For kinds whose control is a button of another description class.
    explicit VXPropertyPageButtonFieldImpl(VXPropertyPageFieldPtr backingField);
};
