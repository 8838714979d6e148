/*
 * Centres a window on another and tells which text control has the focus; the focus queries share
 * one cast of the first responder, and a field is reached through that text view's delegate.
 */
#include <OrvexSDKKit/extensions/WindowExtensions.h>

using platform::TextField;
using platform::TextView;
using platform::Window;

void vx_centerRelative(Window& window, const Window& parent) {
    const auto parentFrame = parent.frame();
    const auto size = window.frame().size;
    // A parent midX of 500 and a width of 200 give x 400.
    window.setFrameOrigin({parentFrame.midX() - size.width * 0.5, parentFrame.midY() - size.height * 0.5});
}

std::shared_ptr<TextView> vx_firstResponderTextView(const Window& window) {
    return std::dynamic_pointer_cast<TextView>(window.firstResponder());
}

std::shared_ptr<TextField> vx_firstResponderTextField(const Window& window) {
    auto textView = vx_firstResponderTextView(window);
    return textView ? std::dynamic_pointer_cast<TextField>(textView->delegate()) : nullptr;
}

bool vx_isTextFieldFirstResponder(const Window& window, const TextField& textField) {
    auto textView = vx_firstResponderTextView(window);
    return textView && textView->delegate().get() == &textField;
}

bool vx_isTextViewFirstResponder(const Window& window, const TextView& textView) {
    // Without a focused text view this compares null with a real address, giving false.
    return vx_firstResponderTextView(window).get() == &textView;
}
