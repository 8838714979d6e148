/*
 * Builds the implementation of a field and routes its image to the control, so the image lives
 * there and not in the implementation.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageDummyField.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageDummyField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageDummyFieldImpl>(*this);
    implementation->setLabelText(labelText());
    // Calls the override below, so the image shows only if the implementation already has its
    // control.
    implementation->setImage(image());
    return implementation;
}

// The base gets a copy because it is initialised before field_, which then takes the pointer by
// move.
VXPropertyPageDummyFieldImpl::VXPropertyPageDummyFieldImpl(std::shared_ptr<VXPropertyPageDummyField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

platform::ImagePtr VXPropertyPageDummyFieldImpl::image() const {
    if (auto imageView = controlAs<platform::ImageView>()) return imageView->image();
    if (auto button = controlAs<platform::Button>()) return button->image();
    return nullptr;
}

// When the control is neither kind, the image is dropped and image() returns null.
void VXPropertyPageDummyFieldImpl::setImage(platform::ImagePtr image) {
    if (auto imageView = controlAs<platform::ImageView>())
        imageView->setImage(std::move(image));
    else if (auto button = controlAs<platform::Button>())
        button->setImage(std::move(image));
}
