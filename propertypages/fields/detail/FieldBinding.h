#pragma once

// The steps every kind that binds a control to the container follows. The
// kind gives the control class, how the value is read from the container and
// shown, and how it is taken from the control and written; the order of the
// steps and what ends them early live only here.

#include <memory>
#include <string>
#include <typeinfo>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageField.h>

namespace detail {

// The view as the control class a kind expects, or null. Controls are
// nearly always of that very class, which is checked first without
// walking the class hierarchy.
template <class Control>
Control* controlOf(const platform::ViewPtr& view) {
    platform::View* control = view.get();
    if (!control) return nullptr;
    const platform::View& object = *control;
    if (typeid(object) == typeid(Control)) return static_cast<Control*>(control);
    return dynamic_cast<Control*>(control);
}

// The description's steps around one direction of the binding.
struct BindingSteps {
    bool (VXPropertyPageField::*should)(const VXPropertyPageFieldPtr&, const VXDataContainerPtr&);
    bool (VXPropertyPageField::*hasHandler)() const;
    void (VXPropertyPageField::*handler)(const VXPropertyPageFieldPtr&, const VXDataContainerPtr&);
    void (VXPropertyPageField::*did)(const VXPropertyPageFieldPtr&, const VXDataContainerPtr&);
};

inline constexpr BindingSteps loading{&VXPropertyPageField::shouldLoadDynamic, &VXPropertyPageField::hasLoadHandler,
                                      &VXPropertyPageField::loadDynamic, &VXPropertyPageField::didLoadDynamic};
inline constexpr BindingSteps saving{&VXPropertyPageField::shouldSaveDynamic, &VXPropertyPageField::hasSaveHandler,
                                     &VXPropertyPageField::saveDynamic, &VXPropertyPageField::didSaveDynamic};

// The should-step, then the handler with the did-step in place of the
// binding. True when neither ended the step, so the kind's binding runs.
inline bool bindingRuns(const BindingSteps& steps, VXPropertyPageField& description,
                        const VXPropertyPageFieldPtr& field, const VXDataContainerPtr& container) {
    if (!(description.*steps.should)(field, container)) return false;
    if (!(description.*steps.hasHandler)()) return true;
    (description.*steps.handler)(field, container);
    (description.*steps.did)(field, container);
    return false;
}

// The should-step; the handler with the did-step in place of the binding;
// else the value moved between the container (under the first key) and the
// control, then the did-step. No key or a control of another class ends the
// step quietly; a failed read or write raises before the did-step (and, on
// loading, before the control changes).
template <class Control, class Move>
void runBinding(const BindingSteps& steps, VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                const VXDataContainerPtr& container, Move move) {
    if (!bindingRuns(steps, description, field, container)) return;
    const auto& keys = description.propertyNames();
    if (keys.empty()) return;
    auto* control = controlOf<Control>(description.view());
    if (!control) return;
    if (!container) VXGenericError::raiseHostFailure(nullptr);
    move(*container, keys.front(), *control);
    (description.*steps.did)(field, container);
}

// Loading: `readAndShow(container, key, control)`.
template <class Control, class ReadAndShow>
void loadBinding(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                 const VXDataContainerPtr& container, ReadAndShow readAndShow) {
    runBinding<Control>(loading, description, field, container, readAndShow);
}

// Saving: `takeAndWrite(container, key, control)`.
template <class Control, class TakeAndWrite>
void saveBinding(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                 const VXDataContainerPtr& container, TakeAndWrite takeAndWrite) {
    runBinding<Control>(saving, description, field, container, takeAndWrite);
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

// Both toggles as the control's enabled state: enabled as given, read-only
// as its negation.
template <class Control>
void toggleEnabled(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field, Toggle toggle, bool flag) {
    toggleBinding<Control>(description, field, toggle, flag, [toggle](Control& control, bool value) {
        control.setEnabled(toggle == Toggle::enabled ? value : !value);
    });
}

// The implementation of a kind, made for the receiver as its backing field.
template <class Implementation, class Kind>
std::shared_ptr<Implementation> implementationFor(Kind& kind) {
    return platform::create<Implementation>(std::static_pointer_cast<Kind>(kind.shared_from_this()));
}

}  // namespace detail
