/*
 * Binds a button control to a page field. The description makes the implementation, which copies
 * the stored title and image onto the button and later passes enabled and read-only changes to a
 * shared helper. The button is looked up on each call rather than kept; where there is none, the
 * getters return none or null and the setters do nothing.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageButtonField.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageButtonField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageButtonFieldImpl>(*this);
    // Run after construction because it calls virtual setters, which inside a constructor would
    // not reach a subclass's overrides.
    implementation->showTitleAndImage();
    return implementation;
}

VXPropertyPageButtonFieldImpl::VXPropertyPageButtonFieldImpl(std::shared_ptr<VXPropertyPageButtonField> backingField)
    : VXPropertyPageFieldImpl(std::move(backingField)) {}

VXPropertyPageButtonFieldImpl::VXPropertyPageButtonFieldImpl(VXPropertyPageFieldPtr backingField)
    : VXPropertyPageFieldImpl(std::move(backingField)) {}

void VXPropertyPageButtonFieldImpl::showTitleAndImage() {
    // The qualified call matters: this class's own backingField() is null for kinds with another
    // description class, such as the check box, and the next line would dereference it.
    const auto& description = VXPropertyPageFieldImpl::backingField();
    setLabelText(description->labelText());
    setImage(description->image());
}

// None means there is no button, not an empty title.
std::optional<std::string> VXPropertyPageButtonFieldImpl::labelText() const {
    if (auto button = controlAs<platform::Button>()) return button->title();
    return std::nullopt;
}

void VXPropertyPageButtonFieldImpl::setLabelText(std::optional<std::string> text) {
    if (auto button = controlAs<platform::Button>()) button->setTitle(text.value_or(""));
}

platform::ImagePtr VXPropertyPageButtonFieldImpl::image() const {
    if (auto button = controlAs<platform::Button>()) return button->image();
    return nullptr;
}

void VXPropertyPageButtonFieldImpl::setImage(platform::ImagePtr image) {
    if (auto button = controlAs<platform::Button>()) button->setImage(std::move(image));
}

void VXPropertyPageButtonFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleEnabled<platform::Button>(*VXPropertyPageFieldImpl::backingField(), field, detail::Toggle::enabled,
                                            enabled);
}

// The flag is passed on without negation; Toggle::readOnly tells the helper its sense, as true
// here is the opposite of true in didToggleDynamicEnabled.
void VXPropertyPageButtonFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleEnabled<platform::Button>(*VXPropertyPageFieldImpl::backingField(), field, detail::Toggle::readOnly,
                                            readOnly);
}
