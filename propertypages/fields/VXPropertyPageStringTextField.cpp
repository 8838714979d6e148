/*
 * Ties a text field to one string property. Load and save hand the shared binding steps a small
 * function that moves the text between container and control; it runs only if the description's
 * should-step agrees and no handler takes its place. The toggles go to the control first and then
 * to the description.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextField.h>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>
#include <OrvexSDKKit/propertypages/fields/detail/TextFieldToggles.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageStringTextField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageStringTextFieldImpl>(*this);
    implementation->setLabelText(labelText());
    // A missing view or one of another class gives null here and is skipped, so the placeholder
    // reaches only a text field assigned before this call.
    if (auto control = std::dynamic_pointer_cast<platform::TextField>(view()))
        control->setPlaceholderString(placeholderText());
    return implementation;
}

VXPropertyPageStringTextFieldImpl::VXPropertyPageStringTextFieldImpl(
    std::shared_ptr<VXPropertyPageStringTextField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

// The key, the view and the handlers come from field_, while the field argument is only passed on
// to those handlers.
void VXPropertyPageStringTextFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::loadBinding<platform::TextField>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextField& control) {
            control.setStringValue(VXDataPropertyValues::String::read(container, key));
        });
}

void VXPropertyPageStringTextFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::saveBinding<platform::TextField>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextField& control) {
            VXDataPropertyValues::String::write(container, key, control.stringValue());
        });
}

void VXPropertyPageStringTextFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleTextFieldEnabled(*field_, field, enabled);
}

// The control gets the negated flag: read-only true makes it not editable, and the description's
// handler still receives true.
void VXPropertyPageStringTextFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleTextFieldReadOnly(*field_, field, readOnly);
}
