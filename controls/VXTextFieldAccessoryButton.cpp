/*
 * Swaps a button's plain cell for an accessory cell made from it. The constructors do this at
 * once, and setUp() does it again through the virtual call.
 */
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

// Virtual calls in a constructor don't reach a subclass, and the qualified name makes that plain;
// setUp() runs an override.
VXTextFieldAccessoryButton::VXTextFieldAccessoryButton() { VXTextFieldAccessoryButton::installAccessoryButtonCell(); }

VXTextFieldAccessoryButton::VXTextFieldAccessoryButton(platform::Rect frame) : Button(frame) {
    VXTextFieldAccessoryButton::installAccessoryButtonCell();
}

VXTextFieldAccessoryButton::VXTextFieldAccessoryButton(platform::ArchiveDecoder& decoder) : Button(decoder) {
    VXTextFieldAccessoryButton::installAccessoryButtonCell();
}

void VXTextFieldAccessoryButton::setUp() {
    Button::setUp();
    installAccessoryButtonCell();
}

void VXTextFieldAccessoryButton::installAccessoryButtonCell() {
    auto current = std::dynamic_pointer_cast<platform::ButtonCell>(cell());
    // An accessory cell is left alone, which makes repeated calls harmless.
    if (!current || std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(current)) return;
    setCell(std::make_shared<VXTextFieldAccessoryButtonCell>(*current));
}
