#pragma once

// The steps every kind that binds a control to the container follows. The
// kind gives the control class, how the value is read from the container and
// shown, and how it is taken from the control and written; the order of the
// steps and what ends them early live only here.

#include <memory>
#include <string>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

namespace detail {

// Should-load; the load handler with did-load in place of the binding; else
// the first key read and shown in the control, then did-load. No key or a
// control of another class ends the step quietly; a failed read raises
// before the control changes.
template <class Control, class ReadAndShow>
void loadBinding(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                 const VXDataContainerPtr& container, ReadAndShow readAndShow) {
    if (!description.shouldLoadDynamic(field, container)) return;
    if (description.hasLoadHandler()) {
        description.loadDynamic(field, container);
        description.didLoadDynamic(field, container);
        return;
    }
    const auto key = description.propertyName();
    if (!key) return;
    auto control = std::dynamic_pointer_cast<Control>(description.view());
    if (!control) return;
    if (!container) VXGenericError::raiseHostFailure(nullptr);
    readAndShow(*container, *key, *control);
    description.didLoadDynamic(field, container);
}

// The same for saving: should-save; the save handler with did-save; else the
// control's value written under the first key, then did-save.
template <class Control, class TakeAndWrite>
void saveBinding(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                 const VXDataContainerPtr& container, TakeAndWrite takeAndWrite) {
    if (!description.shouldSaveDynamic(field, container)) return;
    if (description.hasSaveHandler()) {
        description.saveDynamic(field, container);
        description.didSaveDynamic(field, container);
        return;
    }
    const auto key = description.propertyName();
    if (!key) return;
    auto control = std::dynamic_pointer_cast<Control>(description.view());
    if (!control) return;
    if (!container) VXGenericError::raiseHostFailure(nullptr);
    takeAndWrite(*control, *container, *key);
    description.didSaveDynamic(field, container);
}

enum class Toggle { enabled, readOnly };

// The flag applied to the control, then the description's handler of that
// toggle with the flag as received. A control of another class: nothing at
// all, not even the handler.
template <class Control, class Apply>
void toggleBinding(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field, Toggle toggle, bool flag,
                   Apply apply) {
    auto control = std::dynamic_pointer_cast<Control>(description.view());
    if (!control) return;
    apply(*control, flag);
    if (toggle == Toggle::enabled)
        description.didToggleDynamicEnabled(field, flag);
    else
        description.didToggleDynamicReadOnly(field, flag);
}

// The implementation of a kind, made for the receiver as its backing field.
template <class Implementation, class Kind>
std::shared_ptr<Implementation> implementationFor(Kind& kind) {
    return platform::create<Implementation>(std::static_pointer_cast<Kind>(kind.shared_from_this()));
}

}  // namespace detail
