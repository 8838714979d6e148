/*
 * Runs the handlers stored in a field description and keeps its key lists and notifying flags. A
 * host call such as loadField enters a non-virtual wrapper, which calls the virtual Dynamic step,
 * which runs the handler if one is set; overriding the Dynamic step therefore changes what the
 * host gets. Setters that notify store the value first and run their update handler afterwards.
 * The factories at the end create a field of the requested kind and let the caller configure it.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

#include <algorithm>

#include <OrvexSDKKit/propertypages/fields/VXPropertyPageButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComputerPickerButtonField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDateTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDummyField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageInt32TextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMarkerFields.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePasswordTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePopupField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageSSHCiphersField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextViewField.h>
#include <OrvexSDKKit/propertypages/fields/detail/HostStep.h>

namespace {

// A copy runs, so a handler that replaces itself stays alive until it
// returns.
template <class Handler, class... Args>
void runHandler(const Handler& slot, Args&&... args) {
    if (!slot) return;
    Handler running = slot;
    running(std::forward<Args>(args)...);
}

// An empty slot answers yes, so a field without a should-handler is neither kept from loading nor
// from saving.
template <class Handler, class... Args>
bool answerHandler(const Handler& slot, Args&&... args) {
    if (!slot) return true;
    Handler running = slot;
    return running(std::forward<Args>(args)...);
}

void notify(const VXPropertyPageField::UpdateHandler& slot) { runHandler(slot); }

// Kind is deduced from the argument, so each factory only names its type in its signature. An
// empty `configure` is allowed and leaves the defaults. If `configure` throws, the new field is
// released and the exception reaches the caller.
template <class Kind>
std::shared_ptr<Kind> made(const VXPropertyPageField::Configure<Kind>& configure) {
    auto field = platform::create<Kind>();
    if (configure) configure(*field);
    return field;
}

}  // namespace

// The value is stored before the handler runs, so a handler that reads the flag sees the new one.
// There is no equality check: a handler that sets the same flag unconditionally would call itself
// again without end. The three setters below work the same way.
void VXPropertyPageField::setCanToggleEnabled(bool value) {
    canToggleEnabled_ = value;
    notify(didUpdateCanToggleEnabledHandler_);
}

void VXPropertyPageField::setAvailableInBulkEditMode(bool value) {
    availableInBulkEditMode_ = value;
    notify(didUpdateAvailableInBulkEditHandler_);
}

void VXPropertyPageField::setPropertyNames(std::vector<std::string> names) {
    propertyNames_ = std::move(names);
    notify(didUpdatePropertyNamesHandler_);
}

// None and an empty list are different values here, and both are stored as given.
void VXPropertyPageField::setPropertyNamesForBulkEdit(std::optional<std::vector<std::string>> names) {
    propertyNamesForBulkEdit_ = std::move(names);
    notify(didUpdatePropertyNamesForBulkEditHandler_);
}

void VXPropertyPageField::modifyPropertyNames(const PropertyNamesEdit& edit) {
    // `auto` makes a copy although the getter returns a reference. The stored keys stay untouched
    // until the setter runs, so if `edit` throws, or is an empty function, nothing changes and
    // nobody is notified.
    auto names = propertyNames();
    edit(names);
    setPropertyNames(std::move(names));
}

// The edit receives the optional itself, so it can create the list or clear it as well as change
// its entries. It must check for none before touching the entries.
void VXPropertyPageField::modifyPropertyNamesForBulkEdit(
    const std::function<void(std::optional<std::vector<std::string>>&)>& edit) {
    auto names = propertyNamesForBulkEdit();
    edit(names);
    setPropertyNamesForBulkEdit(std::move(names));
}

std::optional<std::string> VXPropertyPageField::propertyName() const {
    // Asks the virtual getter, not propertyNames_, so an override that supplies its own list is
    // respected.
    const auto& names = propertyNames();
    if (names.empty()) return std::nullopt;
    return names.front();
}

void VXPropertyPageField::setPropertyName(const std::optional<std::string>& name) {
    if (!name) {
        // Still notifies, even when the list was already empty.
        setPropertyNames({});
        return;
    }
    auto names = propertyNames();
    // Erasing must come before inserting, or the new front entry would be removed too. With keys
    // a, b, c, b and the name b, this leaves a, c and the insert gives b, a, c. A name not yet in
    // the list is simply added in front, and the other keys keep their order.
    std::erase(names, *name);
    names.insert(names.begin(), *name);
    setPropertyNames(std::move(names));
}

// The handler comes from this object, but the field it is told about is the one the caller passed,
// and the two may differ. The same holds for the steps below.
bool VXPropertyPageField::shouldLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    return answerHandler(shouldLoadHandler_, field, dataContainer);
}

void VXPropertyPageField::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    runHandler(loadHandler_, field, dataContainer);
}

void VXPropertyPageField::didLoadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    runHandler(didLoadHandler_, field, dataContainer);
}

// A no is only reported. Skipping the save is up to the caller, as saveDynamic does not ask again.
bool VXPropertyPageField::shouldSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    return answerHandler(shouldSaveHandler_, field, dataContainer);
}

void VXPropertyPageField::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    runHandler(saveHandler_, field, dataContainer);
}

void VXPropertyPageField::didSaveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    runHandler(didSaveHandler_, field, dataContainer);
}

// Passes the flag on without storing it or checking canToggleEnabled().
void VXPropertyPageField::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    runHandler(didToggleEnabledHandler_, field, enabled);
}

void VXPropertyPageField::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    runHandler(didToggleReadOnlyHandler_, field, readOnly);
}

// The handler returns nothing, so it rejects a value by raising an error, which validateField
// turns into a failed result.
void VXPropertyPageField::validateDynamic(const Ptr& field) { runHandler(validateHandler_, field); }

// Installing a handler does not call it, so a listener that needs the present value must read it
// itself. The same goes for the other three update handlers.
void VXPropertyPageField::setDidUpdatePropertyNamesHandler(UpdateHandler handler) {
    didUpdatePropertyNamesHandler_ = std::move(handler);
}

void VXPropertyPageField::setDidUpdatePropertyNamesForBulkEditHandler(UpdateHandler handler) {
    didUpdatePropertyNamesForBulkEditHandler_ = std::move(handler);
}

void VXPropertyPageField::setDidUpdateAvailableInBulkEditHandler(UpdateHandler handler) {
    didUpdateAvailableInBulkEditHandler_ = std::move(handler);
}

void VXPropertyPageField::setDidUpdateCanToggleEnabledHandler(UpdateHandler handler) {
    didUpdateCanToggleEnabledHandler_ = std::move(handler);
}

// Goes through the virtual step, so an override answers the host as well as a handler does.
bool VXPropertyPageField::shouldLoadField(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    return shouldLoadDynamic(field, dataContainer);
}

// Runs this one step only: it neither asks shouldLoadField first nor calls didLoadField
// afterwards, so the caller keeps that order. The lambda borrows the arguments by reference and
// must therefore finish before hostStep returns.
bool VXPropertyPageField::loadField(const Ptr& field, const VXDataContainerPtr& dataContainer,
                                    platform::ErrorPtr* error) {
    return detail::hostStep([&] { loadDynamic(field, dataContainer); }, error);
}

bool VXPropertyPageField::didLoadField(const Ptr& field, const VXDataContainerPtr& dataContainer,
                                       platform::ErrorPtr* error) {
    return detail::hostStep([&] { didLoadDynamic(field, dataContainer); }, error);
}

bool VXPropertyPageField::shouldSaveField(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    return shouldSaveDynamic(field, dataContainer);
}

// Like loadField, it leaves the should-save question and the did-save step to the caller.
bool VXPropertyPageField::saveField(const Ptr& field, const VXDataContainerPtr& dataContainer,
                                    platform::ErrorPtr* error) {
    return detail::hostStep([&] { saveDynamic(field, dataContainer); }, error);
}

bool VXPropertyPageField::didSaveField(const Ptr& field, const VXDataContainerPtr& dataContainer,
                                       platform::ErrorPtr* error) {
    return detail::hostStep([&] { didSaveDynamic(field, dataContainer); }, error);
}

// The result tells whether the step ran without an error, not whether the field is now enabled.
bool VXPropertyPageField::didToggleFieldEnabled(const Ptr& field, bool enabled, platform::ErrorPtr* error) {
    return detail::hostStep([&] { didToggleDynamicEnabled(field, enabled); }, error);
}

bool VXPropertyPageField::didToggleFieldReadOnly(const Ptr& field, bool readOnly, platform::ErrorPtr* error) {
    return detail::hostStep([&] { didToggleDynamicReadOnly(field, readOnly); }, error);
}

// With no handler and no override there is nothing to raise an error, so the field counts as
// valid.
bool VXPropertyPageField::validateField(const Ptr& field, platform::ErrorPtr* error) {
    return detail::hostStep([&] { validateDynamic(field); }, error);
}

// This and the factories below run outside hostStep, so an exception from `configure` is not
// turned into an error object.
std::shared_ptr<VXPropertyPageStringTextField> VXPropertyPageField::stringText(
    const Configure<VXPropertyPageStringTextField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageInt32TextField> VXPropertyPageField::int32Text(
    const Configure<VXPropertyPageInt32TextField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageDateTextField> VXPropertyPageField::dateText(
    const Configure<VXPropertyPageDateTextField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageStringTextViewField> VXPropertyPageField::stringTextView(
    const Configure<VXPropertyPageStringTextViewField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageDummyField> VXPropertyPageField::dummy(
    const Configure<VXPropertyPageDummyField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageCheckBoxField> VXPropertyPageField::checkBox(
    const Configure<VXPropertyPageCheckBoxField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageComboBoxField> VXPropertyPageField::comboBox(
    const Configure<VXPropertyPageComboBoxField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageButtonField> VXPropertyPageField::button(
    const Configure<VXPropertyPageButtonField>& configure) {
    return made(configure);
}
// Creating a field needs its complete type, so a new kind needs its header included above as well
// as a forward declaration in the class header.
std::shared_ptr<VXPropertyPageNotesField> VXPropertyPageField::notes(
    const Configure<VXPropertyPageNotesField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageSliderField> VXPropertyPageField::slider(
    const Configure<VXPropertyPageSliderField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageSortSettingsField> VXPropertyPageField::sortSettings(
    const Configure<VXPropertyPageSortSettingsField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageSSHCiphersField> VXPropertyPageField::sshCiphers(
    const Configure<VXPropertyPageSSHCiphersField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageColorPanelButtonField> VXPropertyPageField::colorPanelButton(
    const Configure<VXPropertyPageColorPanelButtonField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPagePopupField> VXPropertyPageField::popup(
    const Configure<VXPropertyPagePopupField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPagePasswordTextField> VXPropertyPageField::password(
    const Configure<VXPropertyPagePasswordTextField>& configure) {
    return made(configure);
}
std::shared_ptr<VXPropertyPageComputerPickerButtonField> VXPropertyPageField::computerPickerButton(
    const Configure<VXPropertyPageComputerPickerButtonField>& configure) {
    return made(configure);
}
// The field comes back without a view unless `configure` or the kind's own constructor sets one,
// as for the other factories here.
std::shared_ptr<VXPropertyPageMetaDataField> VXPropertyPageField::metaData(
    const Configure<VXPropertyPageMetaDataField>& configure) {
    return made(configure);
}
