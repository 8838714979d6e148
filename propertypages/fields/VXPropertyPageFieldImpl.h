#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

// The base of every implementation: it wraps one description, passes its
// properties and steps through to it, and reflects the label text, tool tip
// and required state on the description's controls. Kinds that bind a
// control to the container derive from it and replace load, save and the
// toggles.
//
// Only `image` and the two did-toggle slots of the implementation's own
// storage are ever consulted: handlers set on an implementation are stored
// and never read by the forwarded steps.
class ORVEXSDKKIT_EXPORT VXPropertyPageFieldImpl : public VXPropertyPageField {
public:
    explicit VXPropertyPageFieldImpl(VXPropertyPageFieldPtr backingField);
    VXPropertyPageFieldImpl() = delete;

    const VXPropertyPageFieldPtr& backingField() const { return backingField_; }

    const platform::ViewPtr& view() const override { return backingField_->view(); }
    void setView(platform::ViewPtr view) override { backingField_->setView(std::move(view)); }
    platform::ViewPtr labelView() const override { return backingField_->labelView(); }
    void setLabelView(platform::ViewPtr labelView) override;
    bool focusField() const override { return backingField_->focusField(); }
    void setFocusField(bool value) override { backingField_->setFocusField(value); }
    bool canToggleEnabled() const override { return backingField_->canToggleEnabled(); }
    void setCanToggleEnabled(bool value) override { backingField_->setCanToggleEnabled(value); }
    bool excludeFromSearch() const override { return backingField_->excludeFromSearch(); }
    void setExcludeFromSearch(bool value) override { backingField_->setExcludeFromSearch(value); }
    bool disabledIfDefaultSetting() const override { return backingField_->disabledIfDefaultSetting(); }
    void setDisabledIfDefaultSetting(bool value) override { backingField_->setDisabledIfDefaultSetting(value); }
    bool availableInBulkEditMode() const override { return backingField_->availableInBulkEditMode(); }
    void setAvailableInBulkEditMode(bool value) override { backingField_->setAvailableInBulkEditMode(value); }
    const std::vector<std::string>& propertyNames() const override { return backingField_->propertyNames(); }
    void setPropertyNames(std::vector<std::string> names) override {
        backingField_->setPropertyNames(std::move(names));
    }
    std::optional<std::vector<std::string>> propertyNamesForBulkEdit() const override {
        return backingField_->propertyNamesForBulkEdit();
    }
    void setPropertyNamesForBulkEdit(std::optional<std::vector<std::string>> names) override {
        backingField_->setPropertyNamesForBulkEdit(std::move(names));
    }
    // The text of the label view when it is a text field; the description's
    // stored text is left alone.
    std::optional<std::string> labelText() const override;
    void setLabelText(std::optional<std::string> text) override;
    // The tool tip of the description's control.
    std::optional<std::string> tooltipText() const override;
    void setTooltipText(std::optional<std::string> text) override;
    // The implementation's own text, else the label's current text.
    std::optional<std::string> bulkEditText() const override;
    void setBulkEditText(std::optional<std::string> text) override { bulkEditText_ = std::move(text); }
    bool isDefaultDisplayNameValidationEnabled() const override {
        return backingField_->isDefaultDisplayNameValidationEnabled();
    }
    void setIsDefaultDisplayNameValidationEnabled(bool value) override {
        backingField_->setIsDefaultDisplayNameValidationEnabled(value);
    }
    bool isDefaultDisplayNameSaveEnabled() const override { return backingField_->isDefaultDisplayNameSaveEnabled(); }
    void setIsDefaultDisplayNameSaveEnabled(bool value) override {
        backingField_->setIsDefaultDisplayNameSaveEnabled(value);
    }
    bool isDefaultComputerNameValidationEnabled() const override {
        return backingField_->isDefaultComputerNameValidationEnabled();
    }
    void setIsDefaultComputerNameValidationEnabled(bool value) override {
        backingField_->setIsDefaultComputerNameValidationEnabled(value);
    }
    bool isDefaultComputerNameSaveEnabled() const override { return backingField_->isDefaultComputerNameSaveEnabled(); }
    void setIsDefaultComputerNameSaveEnabled(bool value) override {
        backingField_->setIsDefaultComputerNameSaveEnabled(value);
    }
    bool isNewObject() const override { return backingField_->isNewObject(); }
    void setIsNewObject(bool value) override { backingField_->setIsNewObject(value); }
    bool isRequired() const override { return backingField_->isRequired(); }
    void setIsRequired(bool value) override;

    bool hasShouldLoadHandler() const override { return backingField_->hasShouldLoadHandler(); }
    bool hasLoadHandler() const override { return backingField_->hasLoadHandler(); }
    bool hasDidLoadHandler() const override { return backingField_->hasDidLoadHandler(); }
    bool hasShouldSaveHandler() const override { return backingField_->hasShouldSaveHandler(); }
    bool hasSaveHandler() const override { return backingField_->hasSaveHandler(); }
    bool hasDidSaveHandler() const override { return backingField_->hasDidSaveHandler(); }
    bool hasDidToggleEnabledHandler() const override { return backingField_->hasDidToggleEnabledHandler(); }
    bool hasDidToggleReadOnlyHandler() const override { return backingField_->hasDidToggleReadOnlyHandler(); }
    bool hasValidateHandler() const override { return backingField_->hasValidateHandler(); }

    // The description's steps, with the same field and container. The base
    // load and save run only the description's load or save handler.
    bool shouldLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        return backingField_->shouldLoadDynamic(field, dataContainer);
    }
    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        backingField_->loadDynamic(field, dataContainer);
    }
    void didLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        backingField_->didLoadDynamic(field, dataContainer);
    }
    bool shouldSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        return backingField_->shouldSaveDynamic(field, dataContainer);
    }
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        backingField_->saveDynamic(field, dataContainer);
    }
    void didSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override {
        backingField_->didSaveDynamic(field, dataContainer);
    }
    void validateDynamic(const Ptr& field) override { backingField_->validateDynamic(field); }

    std::string className() const override { return "VXPropertyPageFieldImpl"; }

protected:
    // Bold label when the description is required, regular otherwise; only
    // for a text-field label with a font.
    void applyRequiredStyle();
    // The description's control as the class a kind expects, or null.
    template <class Control>
    std::shared_ptr<Control> controlAs() const {
        return std::dynamic_pointer_cast<Control>(backingField_->view());
    }

private:
    VXPropertyPageFieldPtr backingField_;
    std::optional<std::string> bulkEditText_;
};

using VXPropertyPageFieldImplPtr = std::shared_ptr<VXPropertyPageFieldImpl>;
