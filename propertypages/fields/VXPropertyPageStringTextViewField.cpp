/*
 * Ties a multi-line text view to one string property through the shared binding steps. Load reads
 * the property's text and puts it into the view, and save writes the view's whole string back
 * under the same first property name. Unlike the single-line kind, both toggles here act on one
 * setting of the control.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageStringTextViewField.h>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageStringTextViewField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageStringTextViewFieldImpl>(*this);
    implementation->setLabelText(labelText());
    return implementation;
}

VXPropertyPageStringTextViewFieldImpl::VXPropertyPageStringTextViewFieldImpl(
    std::shared_ptr<VXPropertyPageStringTextViewField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPageStringTextViewFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::loadBinding<platform::TextView>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextView& control) {
            // The read is evaluated before setString() runs, so an error raised by it leaves the
            // shown text as it was.
            control.setString(VXDataPropertyValues::String::read(container, key));
        });
}

void VXPropertyPageStringTextViewFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    detail::saveBinding<platform::TextView>(
        *field_, field, dataContainer,
        [](VXDataContainer& container, const std::string& key, platform::TextView& control) {
            VXDataPropertyValues::String::write(container, key, control.string());
        });
}

// The order of the toggles matters: read-only true followed by enabled true leaves the view
// editable, while the reverse order leaves it locked.
void VXPropertyPageStringTextViewFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleBinding<platform::TextView>(
        *field_, field, detail::Toggle::enabled, enabled,
        [](platform::TextView& control, bool flag) { control.setEditable(flag); });
}

void VXPropertyPageStringTextViewFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    // Only the control sees the negated value; the description's handler is given readOnly
    // unchanged, and is not called when the view is no text view.
    detail::toggleBinding<platform::TextView>(
        *field_, field, detail::Toggle::readOnly, readOnly,
        [](platform::TextView& control, bool flag) { control.setEditable(!flag); });
}
