/*
 * Makes the implementation for an SSH algorithm list and passes it the label text as it is at that
 * moment.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageSSHCiphersField.h>

#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageSSHCiphersField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageSSHCiphersFieldImpl>(*this);
    implementation->setLabelText(labelText());
    return implementation;
}

// The base takes a copy of the pointer before the member moves from it.
VXPropertyPageSSHCiphersFieldImpl::VXPropertyPageSSHCiphersFieldImpl(
    std::shared_ptr<VXPropertyPageSSHCiphersField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}
