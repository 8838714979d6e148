/*
 * Keeps a wrapped field description and its controls in step. Construction copies the
 * description's tool tip to the control and its bulk-edit text into this object, then styles the
 * label. After that, label text and tool tip live in the controls and are read and written there.
 * Replacing the label view or changing the required flag runs the styling again.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

#include <OrvexSDKKit/platform/ui/text/FontManager.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

namespace {

platform::TextFieldPtr textLabel(const VXPropertyPageFieldPtr& field) {
    return std::dynamic_pointer_cast<platform::TextField>(field->labelView());
}

}  // namespace

VXPropertyPageFieldImpl::VXPropertyPageFieldImpl(VXPropertyPageFieldPtr backingField)
    : backingField_(std::move(backingField)) {
    // Happens once, so the control must be attached to the description before it is wrapped;
    // `setView` does not repeat it.
    if (auto control = backingField_->view()) control->setToolTip(backingField_->tooltipText().value_or(""));
    bulkEditText_ = backingField_->bulkEditText();
    applyRequiredStyle();
}

void VXPropertyPageFieldImpl::setLabelView(platform::ViewPtr labelView) {
    backingField_->setLabelView(std::move(labelView));
    applyRequiredStyle();
}

// The flag is stored first because the styling reads it back from the description.
void VXPropertyPageFieldImpl::setIsRequired(bool value) {
    backingField_->setIsRequired(value);
    applyRequiredStyle();
}

std::optional<std::string> VXPropertyPageFieldImpl::labelText() const {
    if (auto label = textLabel(backingField_)) return label->stringValue();
    return std::nullopt;
}

void VXPropertyPageFieldImpl::setLabelText(std::optional<std::string> text) {
    if (auto label = textLabel(backingField_)) label->setStringValue(text.value_or(""));
}

std::optional<std::string> VXPropertyPageFieldImpl::tooltipText() const {
    auto control = backingField_->view();
    if (!control) return std::nullopt;
    // The platform has no tool tip rather than an empty one.
    if (control->toolTip().empty()) return std::nullopt;
    return control->toolTip();
}

void VXPropertyPageFieldImpl::setTooltipText(std::optional<std::string> text) {
    if (auto control = backingField_->view()) control->setToolTip(text.value_or(""));
}

std::optional<std::string> VXPropertyPageFieldImpl::bulkEditText() const {
    // An empty string counts as a text of its own; the label is used only when none is set.
    if (bulkEditText_) return bulkEditText_;
    return labelText();
}

void VXPropertyPageFieldImpl::applyRequiredStyle() {
    auto label = textLabel(backingField_);
    if (!label || !label->font()) return;
    const auto& fonts = *platform::FontManager::shared();
    // The conversion starts from the label's current font, so only the bold trait is meant to
    // change and repeated calls do no harm.
    label->setFont(backingField_->isRequired()
                       ? fonts.convertFontToHaveTrait(label->font(), platform::FontManager::boldFontMask)
                       : fonts.convertFontToNotHaveTrait(label->font(), platform::FontManager::boldFontMask));
}
