/*
 * Hands out the identifier strings as function-local statics, so each one is built on the first
 * call and the returned reference stays valid for as long as callers need it during the program's
 * run.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>

const std::string& VXColorPickerUtils::colorPickerViewItemIdentifier() {
    static const std::string identifier = "ColorPickerViewItem";
    return identifier;
}

const std::string& VXColorPickerUtils::colorPickerLabeledViewItemIdentifier() {
    static const std::string identifier = "ColorPickerLabeledViewItem";
    return identifier;
}

const std::string& VXColorPickerUtils::colorPickerHeaderViewIdentifier() {
    static const std::string identifier = "ColorPickerHeaderView";
    return identifier;
}

const std::string& VXColorPickerUtils::colorPickerHiddenViewItemIdentifier() {
    static const std::string identifier = "ColorPickerHiddenViewItem";
    return identifier;
}
