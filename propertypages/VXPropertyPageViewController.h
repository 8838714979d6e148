#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>
#include <OrvexSDKKit/datamodel/VXDataType.h>
#include <OrvexSDKKit/extensions/VXImageInfo.h>
#include <OrvexSDKKit/extensions/VXImageSize.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageErrors.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/VXPropertyPage.h>

class VXLocalizer;
class VXLogger;
class VXPropertyPageAutomaticComputerNameFiller;
namespace platform {
class TextField;
}

// The base of every property page: neutral answers for every question the
// host asks, and the page's field list in the order they were added, which
// is the order of loading, validating and saving.
class ORVEXSDKKIT_EXPORT VXPropertyPageViewController : public platform::ViewController, public VXPropertyPage {
public:
    VXPropertyPageViewController(std::optional<std::string> nibName, std::shared_ptr<VXLogger> logger,
                                 std::shared_ptr<VXLocalizer> localizer);
    // The localizer of the shared registry and a logger that drops
    // everything; stops the program when the registry is not configured.
    explicit VXPropertyPageViewController(std::optional<std::string> nibName = std::nullopt);

    const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    const std::shared_ptr<VXLogger>& logger() const { return logger_; }

    std::optional<platform::UUID> id() const override { return std::nullopt; }
    platform::ViewPtr pageView() override { return view(); }
    bool isInitialized() const override { return isInitialized_; }
    void setIsInitialized(bool value) override { isInitialized_ = value; }
    std::shared_ptr<VXPageCoordinator> pageCoordinator() const override { return pageCoordinator_.lock(); }
    void setPageCoordinator(const std::shared_ptr<VXPageCoordinator>& coordinator) override {
        pageCoordinator_ = coordinator;
    }

    bool initializationIsRequiredForSavingNewObjects() const override { return false; }
    std::string name() const override { return {}; }
    std::string nameFor(const VXDataContainerPtr&) const override { return name(); }
    // The application icon.
    platform::ImagePtr icon() const override;
    platform::ImagePtr iconFor(const VXDataContainerPtr&) const override { return icon(); }
    std::vector<VXPropertyPageFieldPtr> fields() const override { return fields_; }
    void setFields(std::vector<VXPropertyPageFieldPtr> fields) override { fields_ = std::move(fields); }
    bool supportsBulkEdit() const override { return false; }
    bool isInBulkAddMode() const override { return false; }
    std::shared_ptr<VXColorPickerButton> colorButton() const override { return nullptr; }
    std::shared_ptr<VXIconChooserButton> iconButton() const override { return nullptr; }

    virtual void addField(const VXPropertyPageFieldPtr& field) { fields_.push_back(field); }
    virtual void addFields(const std::vector<VXPropertyPageFieldPtr>& fields);

    // The page's title is its name; setting one changes nothing.
    std::string pageTitle() const { return name(); }

    // The automatic computer-name filler: a page that enables it and names
    // both fields gets a fresh filler each time its view appears.
    virtual bool isAutomaticComputerNameFillerEnabled() const { return false; }
    virtual std::shared_ptr<platform::TextField> computerNameField() const { return nullptr; }
    virtual std::shared_ptr<platform::TextField> displayNameField() const { return nullptr; }
    virtual std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> automaticComputerNameFiller() const {
        return automaticComputerNameFiller_;
    }
    virtual void setAutomaticComputerNameFiller(std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> filler) {
        automaticComputerNameFiller_ = std::move(filler);
    }
    void addAutomaticComputerNameFiller();
    void viewDidAppear() override;

    // Names of object types and icons the image service makes anew on
    // every call; all stop the program when the registry is not configured.
    static std::string objectTypeName(const std::shared_ptr<VXDataType>& dataType);
    static std::string shortObjectTypeName(const std::shared_ptr<VXDataType>& dataType);
    static platform::ImagePtr uncachedIcon(const std::shared_ptr<VXDataType>& dataType, VXImageSize size);
    static platform::ImagePtr uncachedIcon(const VXDataContainerPtr& dataContainer, VXImageSize size);
    static platform::ImagePtr uncachedIcon(const VXDataContainerPtr& dataContainer);
    static std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Base> propertyAccessor(
        const VXDataContainerPtr& dataContainer) {
        return orvexDocumentPropertyAccessor(dataContainer);
    }
    static std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Object> objectPropertyAccessor(
        const VXDataContainerPtr& dataContainer);
    static std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Connection> connectionPropertyAccessor(
        const VXDataContainerPtr& dataContainer);
    static std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Connection::RemoteDesktop>
    remoteDesktopConnectionPropertyAccessor(const VXDataContainerPtr& dataContainer);

    // Typed accessors of a container: the container's own accessor when it
    // is of the class asked for, else VXPropertyPageErrors::propertyAccessorNil.
    template <class Accessor>
    static std::shared_ptr<Accessor> typedPropertyAccessor(const VXDataContainerPtr& dataContainer) {
        if (auto accessor = std::dynamic_pointer_cast<Accessor>(orvexDocumentPropertyAccessor(dataContainer)))
            return accessor;
        platform::raise(VXPropertyPageErrors::propertyAccessorNil);
    }

    // Icons and images of the host's image service, fetched once per key
    // for the whole process, so pages may ask on every layout. A missing
    // image is a broken promise of the host and stops the program.
    static platform::ImagePtr cachedIcon(const VXImageInfo& info, VXImageSize size);
    static platform::ImagePtr cachedIcon(const std::shared_ptr<VXDataType>& dataType, VXImageSize size);
    static platform::ImagePtr cachedImage(const VXImageInfo& info);
    // Empties both caches, so that a test starts from a process that has
    // fetched nothing.
    static void emptyImageCaches();

    std::string className() const override { return "VXPropertyPageViewController"; }

private:
    std::shared_ptr<VXLogger> logger_;
    std::shared_ptr<VXLocalizer> localizer_;
    bool isInitialized_ = false;
    std::weak_ptr<VXPageCoordinator> pageCoordinator_;
    std::vector<VXPropertyPageFieldPtr> fields_;
    std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> automaticComputerNameFiller_;
};
