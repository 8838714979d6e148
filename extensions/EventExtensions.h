#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/Event.h>

// Modifier flags.

// One title per held modifier, in the order Option, Command, Control, Shift
// ("⌥ Option", "⌘ Command", "^ Control", "⇧ Shift"); other flags give none.
ORVEXSDKKIT_EXPORT std::vector<std::string> vx_titles(platform::EventModifierFlags flags);
// The Command, Control, Option and Shift bits the four say.
ORVEXSDKKIT_EXPORT platform::EventModifierFlags vx_modifierFlagsWith(bool commandDown, bool controlDown,
                                                                     bool optionDown, bool shiftDown);
// The modifier state that keyboard-layout translation expects: Command 1,
// Shift 2, Option 8, Control 16. Caps Lock and other flags are never set.
ORVEXSDKKIT_EXPORT std::uint32_t vx_ucModifierFlags(platform::EventModifierFlags flags);

// Keyboard events. The four shortcuts go through the selector
// "vx_modifierPressed:", so an event that answers it otherwise is honoured.

// True when every bit of the mask is held; an empty mask gives true.
ORVEXSDKKIT_EXPORT bool vx_modifierPressed(const platform::Event& event, platform::EventModifierFlags mask);
ORVEXSDKKIT_EXPORT bool vx_commandPressed(platform::Event& event);
ORVEXSDKKIT_EXPORT bool vx_controlPressed(platform::Event& event);
ORVEXSDKKIT_EXPORT bool vx_optionPressed(platform::Event& event);
ORVEXSDKKIT_EXPORT bool vx_shiftPressed(platform::Event& event);
// The key is one of the four arrow keys; the event must be a keyboard event.
ORVEXSDKKIT_EXPORT bool vx_anyArrowKeyPressed(const platform::Event& event);
// An arrow key without Command, Control, Option or Shift; other flags (the
// function-key and numeric-pad flags arrow keys carry, Caps Lock) do not count.
ORVEXSDKKIT_EXPORT bool vx_anyArrowKeyWithoutModifiersPressed(const platform::Event& event);
// The event class's form of vx_titles.
ORVEXSDKKIT_EXPORT std::vector<std::string> vx_titlesOfModifiers(platform::EventModifierFlags flags);
