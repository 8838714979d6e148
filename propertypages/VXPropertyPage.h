#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

class VXCoordinatablePage;
class VXColorPickerButton;
class VXIconChooserButton;

// What the host gives every page of a sheet: the sheet's mode and the way to
// reach sibling pages.
class ORVEXSDKKIT_EXPORT VXPageCoordinator {
public:
    virtual ~VXPageCoordinator() = default;
    virtual bool isInBulkEditMode() const = 0;
    virtual std::shared_ptr<VXCoordinatablePage> pageWithID(const platform::UUID& id) = 0;
};

// A page the host can place among its siblings.
class ORVEXSDKKIT_EXPORT VXCoordinatablePage {
public:
    virtual ~VXCoordinatablePage() = default;
    virtual std::optional<platform::UUID> id() const = 0;
    virtual platform::ViewPtr pageView() = 0;
    virtual bool isInitialized() const = 0;
    virtual void setIsInitialized(bool value) = 0;
    // Held weakly: none once the host lets go of its coordinator.
    virtual std::shared_ptr<VXPageCoordinator> pageCoordinator() const = 0;
    virtual void setPageCoordinator(const std::shared_ptr<VXPageCoordinator>& coordinator) = 0;
};

// One editor pane: its name and icon for the page list, and the fields the
// hosting controller loads, validates and saves, in order.
class ORVEXSDKKIT_EXPORT VXPropertyPage : public VXCoordinatablePage {
public:
    virtual bool initializationIsRequiredForSavingNewObjects() const = 0;
    virtual std::string name() const = 0;
    virtual std::string nameFor(const VXDataContainerPtr& dataContainer) const = 0;
    virtual platform::ImagePtr icon() const = 0;
    virtual platform::ImagePtr iconFor(const VXDataContainerPtr& dataContainer) const = 0;
    virtual std::vector<VXPropertyPageFieldPtr> fields() const = 0;
    virtual void setFields(std::vector<VXPropertyPageFieldPtr> fields) = 0;
    virtual bool supportsBulkEdit() const = 0;
    virtual bool isInBulkAddMode() const = 0;
    virtual std::shared_ptr<VXColorPickerButton> colorButton() const = 0;
    virtual std::shared_ptr<VXIconChooserButton> iconButton() const = 0;
};

using VXPropertyPagePtr = std::shared_ptr<VXPropertyPage>;
