/*
 * Builds the implementation of a combo box field and hands the description's label and placeholder
 * on to it and the control.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageComboBoxField.h>

#include <OrvexSDKKit/platform/ui/lists/ComboBox.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageComboBoxField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageComboBoxFieldImpl>(*this);
    implementation->setLabelText(labelText());
    // A null view or one of another type gives a null cast; the placeholder is then skipped.
    if (auto comboBox = std::dynamic_pointer_cast<platform::ComboBox>(view()))
        comboBox->setPlaceholderString(placeholderText());
    return implementation;
}

VXPropertyPageComboBoxFieldImpl::VXPropertyPageComboBoxFieldImpl(
    std::shared_ptr<VXPropertyPageComboBoxField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}
