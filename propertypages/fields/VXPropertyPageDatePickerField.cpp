/*
 * Builds the implementation of a date picker field and applies the read-only toggle to the
 * control.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDatePickerField.h>

#include <OrvexSDKKit/platform/ui/controls/DatePicker.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageDatePickerField::makeImplementation() {
    return detail::implementationFor<VXPropertyPageDatePickerFieldImpl>(*this);
}

VXPropertyPageDatePickerFieldImpl::VXPropertyPageDatePickerFieldImpl(
    std::shared_ptr<VXPropertyPageDatePickerField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPageDatePickerFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    // The control is switched through its enabled state, which has the opposite sense, so the flag
    // is inverted: read-only true becomes enabled false.
    detail::toggleBinding<platform::DatePicker>(
        *field_, field, detail::Toggle::readOnly, readOnly,
        [](platform::DatePicker& control, bool flag) { control.setEnabled(!flag); });
}
