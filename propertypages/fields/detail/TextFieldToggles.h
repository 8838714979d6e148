#pragma once

// The toggles of the kinds whose control is a platform text field: being
// disabled and being read-only are separate settings of the field.

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>

namespace detail {

inline void toggleTextFieldEnabled(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                                   bool enabled) {
    toggleBinding<platform::TextField>(description, field, Toggle::enabled, enabled,
                                       [](platform::TextField& control, bool flag) { control.setEnabled(flag); });
}

inline void toggleTextFieldReadOnly(VXPropertyPageField& description, const VXPropertyPageFieldPtr& field,
                                    bool readOnly) {
    toggleBinding<platform::TextField>(description, field, Toggle::readOnly, readOnly,
                                       [](platform::TextField& control, bool flag) { control.setEditable(!flag); });
}

}  // namespace detail
