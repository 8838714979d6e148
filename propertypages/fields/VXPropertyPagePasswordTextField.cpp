/*
 * Sets up password controls from their descriptions and passes enabled and read-only changes on to
 * the inner password field. Both field kinds share one base implementation, which does all the
 * work; each kind adds only its own typed description and a factory method. The factory first
 * creates the implementation and then calls the set-up once. No password text is read or written
 * here.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPagePasswordTextField.h>

#include <OrvexSDKKit/controls/VXFancierPasswordField.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

namespace {

// Both toggles act on the password field proper, never on the buttons
// beside it.
void toggleInnerField(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field, detail::Toggle toggle,
                      bool flag) {
    detail::toggleBinding<VXFancierPasswordField>(
        description, field, toggle, flag, [toggle](VXFancierPasswordField& control, bool value) {
            // One enabled state serves both toggles, so read-only is inverted: readOnly = true
            // gives setEnabled(false), and readOnly = false gives setEnabled(true). The last
            // toggle to run wins, since neither looks at the other's state.
            control.passwordField()->setEnabled(toggle == detail::Toggle::enabled ? value : !value);
        });
}

}  // namespace

// The base takes a copy of the pointer before the member moves from it; base classes are
// initialised first, so the pointer is still valid there.
VXPropertyPagePasswordFieldKindImpl::VXPropertyPagePasswordFieldKindImpl(
    std::shared_ptr<VXPropertyPagePasswordFieldKind> backingField)
    : VXPropertyPageFieldImpl(backingField), kind_(std::move(backingField)) {}

void VXPropertyPagePasswordFieldKindImpl::setUpControl() {
    setLabelText(kind_->labelText());
    // Null when the view is of another kind. The label text and image are still set in that case,
    // and only the steps that need the control are skipped.
    auto control = controlAs<VXFancierPasswordField>();
    VXPasswordFieldPtr inner = control ? control->passwordField() : nullptr;
    if (inner) inner->setPlaceholderString(kind_->placeholderText());
    setImage(kind_->image());
    if (!control) return;
    control->setHasToggleButton(kind_->hasToggleButton());
    // Each setter redraws the strength display from the current text.
    inner->setShowStrength(kind_->showStrength());
    inner->setShowStrengthLabel(kind_->showStrengthLabel());
    control->setHasPasswordGeneratorButton(kind_->hasPasswordGeneratorButton());
}

void VXPropertyPagePasswordFieldKindImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    toggleInnerField(*kind_, field, detail::Toggle::enabled, enabled);
}

void VXPropertyPagePasswordFieldKindImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    toggleInnerField(*kind_, field, detail::Toggle::readOnly, readOnly);
}

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPagePasswordTextField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPagePasswordTextFieldImpl>(*this);
    // The set-up runs here and not in the constructor, so an implementation constructed directly
    // leaves its control unconfigured.
    implementation->setUpControl();
    return implementation;
}

VXPropertyPagePasswordTextFieldImpl::VXPropertyPagePasswordTextFieldImpl(
    std::shared_ptr<VXPropertyPagePasswordTextField> backingField)
    : VXPropertyPagePasswordFieldKindImpl(backingField), field_(std::move(backingField)) {}

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageGridPasswordTextField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageGridPasswordTextFieldImpl>(*this);
    implementation->setUpControl();
    return implementation;
}

VXPropertyPageGridPasswordTextFieldImpl::VXPropertyPageGridPasswordTextFieldImpl(
    std::shared_ptr<VXPropertyPageGridPasswordTextField> backingField)
    : VXPropertyPagePasswordFieldKindImpl(backingField), field_(std::move(backingField)) {}
