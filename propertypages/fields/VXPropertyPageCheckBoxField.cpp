/*
 * Binds a check box to a stored Boolean or 32-bit integer in both directions. Loading turns the
 * stored value into on or off, and saving turns the box's state back into a value. Both read the
 * same two settings of the description, so the negation applied on load is undone on save.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageCheckBoxField.h>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageCheckBoxField::makeImplementation() {
    auto implementation = detail::implementationFor<VXPropertyPageCheckBoxFieldImpl>(*this);
    implementation->showTitleAndImage();
    return implementation;
}

VXPropertyPageCheckBoxFieldImpl::VXPropertyPageCheckBoxFieldImpl(
    std::shared_ptr<VXPropertyPageCheckBoxField> backingField)
    : VXPropertyPageButtonFieldImpl(VXPropertyPageFieldPtr(backingField)), field_(std::move(backingField)) {}

void VXPropertyPageCheckBoxFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    const bool intValue = field_->isTriStateIntValue();
    const bool negate = field_->negateValue();
    detail::loadBinding<platform::Button>(
        *field_, field, dataContainer,
        [&](VXDataContainer& container, const std::string& key, platform::Button& control) {
            // In integer mode a stored 2 counts as off, just like 0.
            const bool stored = intValue ? VXDataPropertyValues::Int32::read(container, key) == 1
                                         : VXDataPropertyValues::Bool::read(container, key);
            // Comparing two Booleans with != flips the value when negate is set: a stored true
            // gives true != true, so the box goes off.
            control.setState(stored != negate ? platform::controlStateOn : platform::controlStateOff);
        });
}

void VXPropertyPageCheckBoxFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    const bool intValue = field_->isTriStateIntValue();
    const bool negate = field_->negateValue();
    detail::saveBinding<platform::Button>(
        *field_, field, dataContainer,
        [&](VXDataContainer& container, const std::string& key, platform::Button& control) {
            // The same flip in reverse: with negate set, a box that is off gives false != true, so
            // true is stored. Because the test is against off, a mixed box counts as on before the
            // negation.
            const bool value = (control.state() != platform::controlStateOff) != negate;
            if (intValue)
                VXDataPropertyValues::Int32::write(container, key, value ? 1 : 0);
            else
                VXDataPropertyValues::Bool::write(container, key, value);
        });
}
