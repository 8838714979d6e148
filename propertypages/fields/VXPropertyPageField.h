#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

class VXPropertyPageButtonField;
class VXPropertyPageCheckBoxField;
class VXPropertyPageColorButtonField;
class VXPropertyPageColorPanelButtonField;
class VXPropertyPageComboBoxField;
class VXPropertyPageComputerPickerButtonField;
class VXPropertyPageDatePickerField;
class VXPropertyPageDateTextField;
class VXPropertyPageDummyField;
class VXPropertyPageGridPasswordTextField;
class VXPropertyPageIconButtonField;
class VXLocalizer;
class VXPropertyPageInt32TextField;
class VXPropertyPageMetaDataField;
class VXPropertyPageNotesField;
class VXPropertyPagePasswordTextField;
class VXPropertyPagePopupField;
class VXPropertyPageSSHCiphersField;
class VXPropertyPageSliderField;
class VXPropertyPageSortSettingsField;
class VXPropertyPageStringTextField;
class VXPropertyPageStringTextViewField;
struct VXPropertyPageCheckboxViewOptions;
struct VXPropertyPageInt32TextViewOptions;
struct VXPropertyPagePopupViewOptions;

// The description of one field of a property page: its control and label,
// the document keys it stands for, the flags the host reads when it lays out,
// searches and bulk-edits pages, and the handlers through which the host or a
// plug-in takes part in loading, saving, validating and toggling it.
//
// A description reads and writes no data itself: without handlers each step
// does nothing and succeeds. Implementations (VXPropertyPageFieldImpl) bind
// the control to a container. Every property and step is virtual, so that an
// implementation can stand in for its description wherever a field is
// expected.
class ORVEXSDKKIT_EXPORT VXPropertyPageField : public platform::Object {
public:
    using Ptr = std::shared_ptr<VXPropertyPageField>;
    // The field argument is the field the step runs for (the hosting
    // controller passes the implementation), the container the host's.
    using ShouldHandler = std::function<bool(const Ptr& field, const VXDataContainerPtr& dataContainer)>;
    using StepHandler = std::function<void(const Ptr& field, const VXDataContainerPtr& dataContainer)>;
    using ToggleHandler = std::function<void(const Ptr& field, bool flag)>;
    using ValidateHandler = std::function<void(const Ptr& field)>;
    using UpdateHandler = std::function<void()>;
    using PropertyNamesEdit = std::function<void(std::vector<std::string>& propertyNames)>;

    VXPropertyPageField() = default;

    // --- Stored properties ---
    // By reference, as every step of every load reads it.
    virtual const platform::ViewPtr& view() const { return view_; }
    virtual void setView(platform::ViewPtr view) { view_ = std::move(view); }
    virtual platform::ViewPtr labelView() const { return labelView_; }
    virtual void setLabelView(platform::ViewPtr labelView) { labelView_ = std::move(labelView); }
    virtual bool focusField() const { return focusField_; }
    virtual void setFocusField(bool value) { focusField_ = value; }
    // Setting it, even to the same value, fires the did-update handler.
    virtual bool canToggleEnabled() const { return canToggleEnabled_; }
    virtual void setCanToggleEnabled(bool value);
    virtual bool excludeFromSearch() const { return excludeFromSearch_; }
    virtual void setExcludeFromSearch(bool value) { excludeFromSearch_ = value; }
    virtual bool disabledIfDefaultSetting() const { return disabledIfDefaultSetting_; }
    virtual void setDisabledIfDefaultSetting(bool value) { disabledIfDefaultSetting_ = value; }
    // Setting it, even to the same value, fires the did-update handler.
    virtual bool availableInBulkEditMode() const { return availableInBulkEditMode_; }
    virtual void setAvailableInBulkEditMode(bool value);
    // The document keys, in order; the first is the key of the default
    // binding. Setting them, even to the same list, fires the did-update
    // handler. Read by reference, as every load and save reads them.
    virtual const std::vector<std::string>& propertyNames() const { return propertyNames_; }
    virtual void setPropertyNames(std::vector<std::string> names);
    virtual std::optional<std::vector<std::string>> propertyNamesForBulkEdit() const {
        return propertyNamesForBulkEdit_;
    }
    virtual void setPropertyNamesForBulkEdit(std::optional<std::vector<std::string>> names);
    virtual std::optional<std::string> labelText() const { return labelText_; }
    virtual void setLabelText(std::optional<std::string> text) { labelText_ = std::move(text); }
    virtual std::optional<std::string> tooltipText() const { return tooltipText_; }
    virtual void setTooltipText(std::optional<std::string> text) { tooltipText_ = std::move(text); }
    virtual std::optional<std::string> bulkEditText() const { return bulkEditText_; }
    virtual void setBulkEditText(std::optional<std::string> text) { bulkEditText_ = std::move(text); }
    virtual platform::ImagePtr image() const { return image_; }
    virtual void setImage(platform::ImagePtr image) { image_ = std::move(image); }
    virtual bool isDefaultDisplayNameValidationEnabled() const { return defaultDisplayNameValidation_; }
    virtual void setIsDefaultDisplayNameValidationEnabled(bool value) { defaultDisplayNameValidation_ = value; }
    virtual bool isDefaultDisplayNameSaveEnabled() const { return defaultDisplayNameSave_; }
    virtual void setIsDefaultDisplayNameSaveEnabled(bool value) { defaultDisplayNameSave_ = value; }
    virtual bool isDefaultComputerNameValidationEnabled() const { return defaultComputerNameValidation_; }
    virtual void setIsDefaultComputerNameValidationEnabled(bool value) { defaultComputerNameValidation_ = value; }
    virtual bool isDefaultComputerNameSaveEnabled() const { return defaultComputerNameSave_; }
    virtual void setIsDefaultComputerNameSaveEnabled(bool value) { defaultComputerNameSave_ = value; }
    virtual bool isNewObject() const { return isNewObject_; }
    virtual void setIsNewObject(bool value) { isNewObject_ = value; }
    virtual bool isRequired() const { return isRequired_; }
    virtual void setIsRequired(bool value) { isRequired_ = value; }

    // In-place edits of the key lists: the edited list is assigned through
    // the setter (one notification) unless the edit raises.
    void modifyPropertyNames(const PropertyNamesEdit& edit);
    void modifyPropertyNamesForBulkEdit(const std::function<void(std::optional<std::vector<std::string>>&)>& edit);

    // The first key, or none. Writing a name moves it (and drops its
    // duplicates) to the front; writing none empties the list. Either is one
    // assignment through setPropertyNames.
    std::optional<std::string> propertyName() const;
    void setPropertyName(const std::optional<std::string>& name);

    // --- Lifecycle steps: handler setter, step, handler query ---
    virtual void onShouldLoad(ShouldHandler handler) { shouldLoadHandler_ = std::move(handler); }
    virtual bool shouldLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasShouldLoadHandler() const { return static_cast<bool>(shouldLoadHandler_); }

    virtual void onLoad(StepHandler handler) { loadHandler_ = std::move(handler); }
    virtual void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasLoadHandler() const { return static_cast<bool>(loadHandler_); }

    virtual void onDidLoad(StepHandler handler) { didLoadHandler_ = std::move(handler); }
    virtual void didLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasDidLoadHandler() const { return static_cast<bool>(didLoadHandler_); }

    virtual void onShouldSave(ShouldHandler handler) { shouldSaveHandler_ = std::move(handler); }
    virtual bool shouldSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasShouldSaveHandler() const { return static_cast<bool>(shouldSaveHandler_); }

    virtual void onSave(StepHandler handler) { saveHandler_ = std::move(handler); }
    virtual void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasSaveHandler() const { return static_cast<bool>(saveHandler_); }

    virtual void onDidSave(StepHandler handler) { didSaveHandler_ = std::move(handler); }
    virtual void didSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer);
    virtual bool hasDidSaveHandler() const { return static_cast<bool>(didSaveHandler_); }

    virtual void onDidToggleEnabled(ToggleHandler handler) { didToggleEnabledHandler_ = std::move(handler); }
    virtual void didToggleDynamicEnabled(const Ptr& field, bool enabled);
    virtual bool hasDidToggleEnabledHandler() const { return static_cast<bool>(didToggleEnabledHandler_); }

    virtual void onDidToggleReadOnly(ToggleHandler handler) { didToggleReadOnlyHandler_ = std::move(handler); }
    virtual void didToggleDynamicReadOnly(const Ptr& field, bool readOnly);
    virtual bool hasDidToggleReadOnlyHandler() const { return static_cast<bool>(didToggleReadOnlyHandler_); }

    virtual void onValidate(ValidateHandler handler) { validateHandler_ = std::move(handler); }
    virtual void validateDynamic(const Ptr& field);
    virtual bool hasValidateHandler() const { return static_cast<bool>(validateHandler_); }

    // Did-update handlers; none clears the slot. Host-facing as well.
    virtual void setDidUpdatePropertyNamesHandler(UpdateHandler handler);
    virtual void setDidUpdatePropertyNamesForBulkEditHandler(UpdateHandler handler);
    virtual void setDidUpdateAvailableInBulkEditHandler(UpdateHandler handler);
    virtual void setDidUpdateCanToggleEnabledHandler(UpdateHandler handler);

    // --- Host-facing steps ---
    // YES or NO; a raised error goes into `error` when it is not null and
    // never leaves the call.
    bool shouldLoadField(const Ptr& field, const VXDataContainerPtr& dataContainer);
    bool loadField(const Ptr& field, const VXDataContainerPtr& dataContainer, platform::ErrorPtr* error);
    bool didLoadField(const Ptr& field, const VXDataContainerPtr& dataContainer, platform::ErrorPtr* error);
    bool shouldSaveField(const Ptr& field, const VXDataContainerPtr& dataContainer);
    bool saveField(const Ptr& field, const VXDataContainerPtr& dataContainer, platform::ErrorPtr* error);
    bool didSaveField(const Ptr& field, const VXDataContainerPtr& dataContainer, platform::ErrorPtr* error);
    bool didToggleFieldEnabled(const Ptr& field, bool enabled, platform::ErrorPtr* error);
    bool didToggleFieldReadOnly(const Ptr& field, bool readOnly, platform::ErrorPtr* error);
    bool validateField(const Ptr& field, platform::ErrorPtr* error);

    // --- Plain factories: a new field of the kind, handed to `configure`,
    // then returned. They make no control. ---
    template <class Kind>
    using Configure = std::function<void(Kind& field)>;
    static std::shared_ptr<VXPropertyPageStringTextField> stringText(const Configure<VXPropertyPageStringTextField>&);
    static std::shared_ptr<VXPropertyPageInt32TextField> int32Text(const Configure<VXPropertyPageInt32TextField>&);
    static std::shared_ptr<VXPropertyPageDateTextField> dateText(const Configure<VXPropertyPageDateTextField>&);
    static std::shared_ptr<VXPropertyPageStringTextViewField> stringTextView(
        const Configure<VXPropertyPageStringTextViewField>&);
    static std::shared_ptr<VXPropertyPageDummyField> dummy(const Configure<VXPropertyPageDummyField>&);
    static std::shared_ptr<VXPropertyPageCheckBoxField> checkBox(const Configure<VXPropertyPageCheckBoxField>&);
    static std::shared_ptr<VXPropertyPageComboBoxField> comboBox(const Configure<VXPropertyPageComboBoxField>&);
    static std::shared_ptr<VXPropertyPageButtonField> button(const Configure<VXPropertyPageButtonField>&);
    static std::shared_ptr<VXPropertyPageNotesField> notes(const Configure<VXPropertyPageNotesField>&);
    static std::shared_ptr<VXPropertyPageSliderField> slider(const Configure<VXPropertyPageSliderField>&);
    static std::shared_ptr<VXPropertyPageSortSettingsField> sortSettings(
        const Configure<VXPropertyPageSortSettingsField>&);
    static std::shared_ptr<VXPropertyPageSSHCiphersField> sshCiphers(const Configure<VXPropertyPageSSHCiphersField>&);
    static std::shared_ptr<VXPropertyPageColorPanelButtonField> colorPanelButton(
        const Configure<VXPropertyPageColorPanelButtonField>&);
    static std::shared_ptr<VXPropertyPagePopupField> popup(const Configure<VXPropertyPagePopupField>&);
    // The plug-in supplies the control (a VXFancierPasswordField takes the
    // field's options).
    static std::shared_ptr<VXPropertyPagePasswordTextField> password(const Configure<VXPropertyPagePasswordTextField>&);
    static std::shared_ptr<VXPropertyPageMetaDataField> metaData(const Configure<VXPropertyPageMetaDataField>&);
    static std::shared_ptr<VXPropertyPageComputerPickerButtonField> computerPickerButton(
        const Configure<VXPropertyPageComputerPickerButtonField>&);
    static std::shared_ptr<VXPropertyPageColorButtonField> colorButton(
        const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageColorButtonField>&);
    // With the localizer of the published registry, which must be there.
    static std::shared_ptr<VXPropertyPageColorButtonField> colorButton(
        const Configure<VXPropertyPageColorButtonField>&);
    static std::shared_ptr<VXPropertyPageIconButtonField> iconButton(const std::shared_ptr<VXLocalizer>& localizer,
                                                                     const Configure<VXPropertyPageIconButtonField>&);
    // With the localizer of the published registry, which must be there.
    static std::shared_ptr<VXPropertyPageIconButtonField> iconButton(const Configure<VXPropertyPageIconButtonField>&);

    // --- Factories that also make the control, and for most kinds the
    // standard label (empty, single line, right-aligned, until the
    // implementation writes the label text into it). `configure` runs last
    // and may replace anything they set. ---
    static std::shared_ptr<VXPropertyPageStringTextField> stringTextWithView(
        const Configure<VXPropertyPageStringTextField>&);
    static std::shared_ptr<VXPropertyPageInt32TextField> int32TextWithView(
        const VXPropertyPageInt32TextViewOptions& options, const Configure<VXPropertyPageInt32TextField>&);
    static std::shared_ptr<VXPropertyPagePopupField> popupWithView(const Configure<VXPropertyPagePopupField>&);
    static std::shared_ptr<VXPropertyPagePopupField> popupWithView(const VXPropertyPagePopupViewOptions& options,
                                                                   const Configure<VXPropertyPagePopupField>&);
    // The colour picker and icon chooser buttons: 22 points square, no label.
    static std::shared_ptr<VXPropertyPageColorButtonField> colorButtonWithView(
        const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageColorButtonField>&);
    static std::shared_ptr<VXPropertyPageIconButtonField> iconButtonWithView(
        const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageIconButtonField>&);
    static std::shared_ptr<VXPropertyPageMetaDataField> metaDataWithView(const Configure<VXPropertyPageMetaDataField>&);
    static std::shared_ptr<VXPropertyPageCheckBoxField> checkBoxWithView(const Configure<VXPropertyPageCheckBoxField>&);
    static std::shared_ptr<VXPropertyPageCheckBoxField> checkBoxWithView(
        const VXPropertyPageCheckboxViewOptions& options, const Configure<VXPropertyPageCheckBoxField>&);
    static std::shared_ptr<VXPropertyPageComputerPickerButtonField> computerPickerButtonWithView(
        const Configure<VXPropertyPageComputerPickerButtonField>&);
    static std::shared_ptr<VXPropertyPageComboBoxField> comboBoxWithView(const Configure<VXPropertyPageComboBoxField>&);
    static std::shared_ptr<VXPropertyPageDatePickerField> datePickerWithView(
        const Configure<VXPropertyPageDatePickerField>&);
    // A VXFancierPasswordField with the standard label.
    static std::shared_ptr<VXPropertyPageGridPasswordTextField> passwordWithView(
        const Configure<VXPropertyPageGridPasswordTextField>&);

    std::string className() const override { return "VXPropertyPageField"; }

private:
    platform::ViewPtr view_;
    platform::ViewPtr labelView_;
    bool focusField_ = false;
    bool canToggleEnabled_ = true;
    bool excludeFromSearch_ = false;
    bool disabledIfDefaultSetting_ = false;
    bool availableInBulkEditMode_ = true;
    std::vector<std::string> propertyNames_;
    std::optional<std::vector<std::string>> propertyNamesForBulkEdit_;
    std::optional<std::string> labelText_;
    std::optional<std::string> tooltipText_;
    std::optional<std::string> bulkEditText_;
    platform::ImagePtr image_;
    bool defaultDisplayNameValidation_ = false;
    bool defaultDisplayNameSave_ = false;
    bool defaultComputerNameValidation_ = false;
    bool defaultComputerNameSave_ = false;
    bool isNewObject_ = false;
    bool isRequired_ = false;

    ShouldHandler shouldLoadHandler_;
    StepHandler loadHandler_;
    StepHandler didLoadHandler_;
    ShouldHandler shouldSaveHandler_;
    StepHandler saveHandler_;
    StepHandler didSaveHandler_;
    ToggleHandler didToggleEnabledHandler_;
    ToggleHandler didToggleReadOnlyHandler_;
    ValidateHandler validateHandler_;
    UpdateHandler didUpdatePropertyNamesHandler_;
    UpdateHandler didUpdatePropertyNamesForBulkEditHandler_;
    UpdateHandler didUpdateAvailableInBulkEditHandler_;
    UpdateHandler didUpdateCanToggleEnabledHandler_;
};

using VXPropertyPageFieldPtr = std::shared_ptr<VXPropertyPageField>;
