#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// Moves the window so that its centre lies on the parent's centre; only the
// origin changes, and the window may end up partly off screen.
ORVEXSDKKIT_EXPORT void vx_centerRelative(platform::Window& window, const platform::Window& parent);

// Whether the focus is in the field editor and the editor edits that very field.
ORVEXSDKKIT_EXPORT bool vx_isTextFieldFirstResponder(const platform::Window& window,
                                                     const platform::TextField& textField);
// Whether the first responder is that text view.
ORVEXSDKKIT_EXPORT bool vx_isTextViewFirstResponder(const platform::Window& window, const platform::TextView& textView);
// The text field the focused field editor edits; none otherwise.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::TextField> vx_firstResponderTextField(const platform::Window& window);
// The first responder when it is a text view.
ORVEXSDKKIT_EXPORT std::shared_ptr<platform::TextView> vx_firstResponderTextView(const platform::Window& window);
