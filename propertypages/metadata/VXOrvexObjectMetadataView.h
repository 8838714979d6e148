#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/values/Date.h>

// Shows when an object was created and last modified, and by whom: four
// captions and four values in two rows, the dates in the current locale's
// medium date and time styles.
class ORVEXSDKKIT_EXPORT VXOrvexObjectMetadataView : public platform::View {
public:
    // Who made and last changed an object, and when. Fixed once made.
    class ORVEXSDKKIT_EXPORT Metadata : public platform::Object {
    public:
        Metadata(platform::Date dateCreated, std::string createdBy, platform::Date dateModified, std::string modifiedBy)
            : dateCreated_(dateCreated),
              createdBy_(std::move(createdBy)),
              dateModified_(dateModified),
              modifiedBy_(std::move(modifiedBy)) {}
        Metadata() = delete;

        // Read from the container's base-object properties ("Created",
        // "CreatedBy", "Modified", "ModifiedBy", in that order); the first
        // read that fails raises its error.
        static std::shared_ptr<Metadata> withDataContainer(const VXDataContainerPtr& dataContainer);

        platform::Date dateCreated() const { return dateCreated_; }
        const std::string& createdBy() const { return createdBy_; }
        platform::Date dateModified() const { return dateModified_; }
        const std::string& modifiedBy() const { return modifiedBy_; }

        std::string className() const override { return "VXOrvexObjectMetadata"; }

    private:
        platform::Date dateCreated_;
        std::string createdBy_;
        platform::Date dateModified_;
        std::string modifiedBy_;
    };
    using MetadataPtr = std::shared_ptr<Metadata>;

    // Over the application's main bundle's texts.
    VXOrvexObjectMetadataView();
    explicit VXOrvexObjectMetadataView(platform::Rect frame);
    VXOrvexObjectMetadataView(platform::Rect frame, std::shared_ptr<VXLocalizer> localizer);
    // From an archive: the view's keys, with the given localizer, or with a
    // new localizer over the main bundle without one; the texts are built
    // in setUp() as with the frame forms.
    VXOrvexObjectMetadataView(platform::ArchiveDecoder& decoder, std::shared_ptr<VXLocalizer> localizer);
    explicit VXOrvexObjectMetadataView(platform::ArchiveDecoder& decoder);

    // Translates the captions when the view is built: one assigned later
    // changes only views built after.
    virtual const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    virtual void setLocalizer(std::shared_ptr<VXLocalizer> localizer) { localizer_ = std::move(localizer); }
    // Assigning it (none included) refreshes the values and their tool tips.
    virtual const MetadataPtr& metadata() const { return metadata_; }
    virtual void setMetadata(MetadataPtr metadata);

    const platform::TextFieldPtr& textFieldDateCreatedLabel() const { return textFieldDateCreatedLabel_; }
    const platform::TextFieldPtr& textFieldDateCreated() const { return textFieldDateCreated_; }
    const platform::TextFieldPtr& textFieldCreatedByLabel() const { return textFieldCreatedByLabel_; }
    const platform::TextFieldPtr& textFieldCreatedBy() const { return textFieldCreatedBy_; }
    const platform::TextFieldPtr& textFieldDateModifiedLabel() const { return textFieldDateModifiedLabel_; }
    const platform::TextFieldPtr& textFieldDateModified() const { return textFieldDateModified_; }
    const platform::TextFieldPtr& textFieldModifiedByLabel() const { return textFieldModifiedByLabel_; }
    const platform::TextFieldPtr& textFieldModifiedBy() const { return textFieldModifiedBy_; }

    void setUp() override;
    std::string className() const override { return "VXOrvexObjectMetadataView"; }

private:
    platform::TextFieldPtr addText(const std::string& text, platform::Rect frame, bool isCaption);

    std::shared_ptr<VXLocalizer> localizer_;
    MetadataPtr metadata_;
    platform::TextFieldPtr textFieldDateCreatedLabel_;
    platform::TextFieldPtr textFieldDateCreated_;
    platform::TextFieldPtr textFieldCreatedByLabel_;
    platform::TextFieldPtr textFieldCreatedBy_;
    platform::TextFieldPtr textFieldDateModifiedLabel_;
    platform::TextFieldPtr textFieldDateModified_;
    platform::TextFieldPtr textFieldModifiedByLabel_;
    platform::TextFieldPtr textFieldModifiedBy_;
};

using VXOrvexObjectMetadataViewPtr = std::shared_ptr<VXOrvexObjectMetadataView>;
