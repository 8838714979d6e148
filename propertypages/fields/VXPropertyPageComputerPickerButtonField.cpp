/*
 * Sets up a computer picker button from its field description and runs the optional handlers the
 * host has attached to it. Loading asks the two decision handlers what the picker may offer,
 * combines the answers with the field's own settings and the current computer name, and gives the
 * button a new settings object. Saving reads nothing from the button and only runs the
 * description's save handlers.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComputerPickerButtonField.h>

#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/discovery/VXComputerPickerResultHandler.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

bool VXPropertyPageComputerPickerButtonField::customEntryIsEnabledDynamic(const VXPropertyPageFieldPtr& field,
                                                                          bool isNewObject) {
    if (!customEntryIsEnabledHandler_) return false;
    // The call runs on a copy, so a handler that replaces or clears itself through its setter does
    // not destroy the function while it is running. The other three handler calls do the same.
    auto running = customEntryIsEnabledHandler_;
    return running(field, isNewObject);
}

bool VXPropertyPageComputerPickerButtonField::canAddMultipleDynamic(const VXPropertyPageFieldPtr& field,
                                                                    bool isNewObject) {
    if (!canAddMultipleHandler_) return false;
    auto running = canAddMultipleHandler_;
    return running(field, isNewObject);
}

void VXPropertyPageComputerPickerButtonField::setProtocolDynamic(const std::string& protocol) {
    // Without a handler the call does nothing.
    if (!setProtocolHandler_) return;
    auto running = setProtocolHandler_;
    running(protocol);
}

void VXPropertyPageComputerPickerButtonField::didSetComputerNameDynamic() {
    if (!didSetComputerNameHandler_) return;
    auto running = didSetComputerNameHandler_;
    running();
}

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageComputerPickerButtonField::makeImplementation() {
    return detail::implementationFor<VXPropertyPageComputerPickerButtonFieldImpl>(*this);
}

VXPropertyPageComputerPickerButtonFieldImpl::VXPropertyPageComputerPickerButtonFieldImpl(
    std::shared_ptr<VXPropertyPageComputerPickerButtonField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPageComputerPickerButtonFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleEnabled<VXComputerPickerButton>(*field_, field, detail::Toggle::enabled, enabled);
}

void VXPropertyPageComputerPickerButtonFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleEnabled<VXComputerPickerButton>(*field_, field, detail::Toggle::readOnly, readOnly);
}

void VXPropertyPageComputerPickerButtonFieldImpl::loadDynamic(const Ptr& field,
                                                              const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    if (!detail::bindingRuns(detail::loading, description, field, dataContainer)) return;
    auto button = std::dynamic_pointer_cast<VXComputerPickerButton>(description.view());
    if (!button) return;
    const bool isNew = description.isNewObject();
    // When the new-objects limit is on, an existing object gives false and the button is disabled;
    // when it is off, the button is enabled for both.
    button->setEnabled(description.enableOnlyForNewObjects() ? isNew : true);
    // The text field is held weakly, so this is null once the page has released it; the settings
    // then get an empty name.
    const auto computerName = description.textFieldComputerName();
    // The first argument follows from the service types: an empty list gives false.
    auto settings = platform::create<VXComputerPickerSettings>(
        !description.bonjourServiceTypes().empty(), description.customEntryIsEnabledDynamic(field, isNew),
        description.canAddMultipleDynamic(field, isNew), description.supportsMultipleDestinationHosts(),
        description.bonjourServiceTypes(), computerName ? computerName->stringValue() : std::string());
    button->setSettings(std::move(settings));
    button->setResultHandler(platform::create<VXComputerPickerResultHandler>());
    description.didLoadDynamic(field, dataContainer);
}

void VXPropertyPageComputerPickerButtonFieldImpl::saveDynamic(const Ptr& field,
                                                              const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    // A refusal here skips both the save handler and didSaveDynamic. Without a save handler,
    // didSaveDynamic still runs.
    if (!description.shouldSaveDynamic(field, dataContainer)) return;
    if (description.hasSaveHandler()) description.saveDynamic(field, dataContainer);
    description.didSaveDynamic(field, dataContainer);
}
