#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/ui/application/Event.h>

namespace orvex::gtk::detail {

// The model's modifier flags for GDK's modifier state. Control is the
// desktop's shortcut key, so it stands for the model's command key; Alt is
// option and Super is the model's control key.
platform::EventModifierFlags modifierFlags(GdkModifierType state);

// The model's virtual key code for a key (the platform's numbering of the
// key's place on a US keyboard); 0xFFFF for keys the model has no code for.
std::uint16_t keyCode(guint keyval);

// The characters the model's window takes for a key that the input method
// did not turn into text: Return, Tab, Escape, Backspace, the arrows and
// forward delete as the platform's characters, and a key held with a
// shortcut modifier as its own (lower-case) character. Nothing for keys that
// type nothing (a lone modifier, a function key the model has no character
// for).
std::optional<std::string> keyCharacters(guint keyval, platform::EventModifierFlags flags);

}  // namespace orvex::gtk::detail
