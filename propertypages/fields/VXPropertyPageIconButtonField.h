#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/controls/VXIconChooserButtonDelegate.h>
#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

class VXSDKImageService;
class VXSDKUIService;

// The icon of a document object, chosen with an icon chooser button. The
// icon lives in three properties: the encoded custom images, the base64
// small (16 pixel) image and the name of a library icon; one kind of
// choice is stored at a time.
class ORVEXSDKKIT_EXPORT VXPropertyPageIconButtonField : public VXPropertyPageField,
                                                         public VXImplementablePropertyPageField {
public:
    explicit VXPropertyPageIconButtonField(const std::shared_ptr<VXLocalizer>& localizer);
    // A field without a localizer has no texts; not offered.
    VXPropertyPageIconButtonField();

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageIconButtonField"; }
};

// Shows the stored icon in the chooser button and writes the button's
// choice back. The three keys change together or not at all.
class ORVEXSDKKIT_EXPORT VXPropertyPageIconButtonFieldImpl : public VXPropertyPageFieldImpl {
public:
    static inline const std::string dataKeyCustomImageList = "CustomImageList";
    static inline const std::string dataKeyCustomImage = "CustomImage";
    static inline const std::string dataKeyCustomImageName = "CustomImageName";

    // Takes the host's services from the published registry, which must be there.
    explicit VXPropertyPageIconButtonFieldImpl(std::shared_ptr<VXPropertyPageIconButtonField> backingField);

    const std::shared_ptr<VXPropertyPageIconButtonField>& backingField() const { return field_; }

    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;

    std::string className() const override { return "VXPropertyPageIconButtonFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageIconButtonField> field_;
    std::shared_ptr<VXLocalizer> localizer_;
    std::shared_ptr<VXSDKImageService> imageService_;
    std::shared_ptr<VXSDKUIService> uiService_;
    std::shared_ptr<VXIconChooserButtonDelegate> iconChooserButtonDelegate_;
};
