#pragma once

#include <memory>

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

// Moves the window so that its centre lies on the parent's centre; only the
// origin changes, and the window may end up partly off screen.
void vx_centerRelative(platform::Window& window, const platform::Window& parent);

// Whether the focus is in the field editor and the editor edits that very field.
bool vx_isTextFieldFirstResponder(const platform::Window& window, const platform::TextField& textField);
// Whether the first responder is that text view.
bool vx_isTextViewFirstResponder(const platform::Window& window, const platform::TextView& textView);
// The text field the focused field editor edits; none otherwise.
std::shared_ptr<platform::TextField> vx_firstResponderTextField(const platform::Window& window);
// The first responder when it is a text view.
std::shared_ptr<platform::TextView> vx_firstResponderTextView(const platform::Window& window);
