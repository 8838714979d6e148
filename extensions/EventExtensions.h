#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Event.h"

// Modifier flags.

// One title per held modifier, in the order Option, Command, Control, Shift
// ("⌥ Option", "⌘ Command", "^ Control", "⇧ Shift"); other flags give none.
std::vector<std::string> vx_titles(platform::EventModifierFlags flags);
// The Command, Control, Option and Shift bits the four say.
platform::EventModifierFlags vx_modifierFlagsWith(bool commandDown, bool controlDown, bool optionDown,
                                                  bool shiftDown);
// The modifier state that keyboard-layout translation expects: Command 1,
// Shift 2, Option 8, Control 16. Caps Lock and other flags are never set.
std::uint32_t vx_ucModifierFlags(platform::EventModifierFlags flags);

// Keyboard events. The four shortcuts go through the selector
// "vx_modifierPressed:", so an event that answers it otherwise is honoured.

// True when every bit of the mask is held; an empty mask gives true.
bool vx_modifierPressed(const platform::Event& event, platform::EventModifierFlags mask);
bool vx_commandPressed(platform::Event& event);
bool vx_controlPressed(platform::Event& event);
bool vx_optionPressed(platform::Event& event);
bool vx_shiftPressed(platform::Event& event);
// The key is one of the four arrow keys; the event must be a keyboard event.
bool vx_anyArrowKeyPressed(const platform::Event& event);
// An arrow key without Command, Control, Option or Shift; other flags (the
// function-key and numeric-pad flags arrow keys carry, Caps Lock) do not count.
bool vx_anyArrowKeyWithoutModifiersPressed(const platform::Event& event);
// The event class's form of vx_titles.
std::vector<std::string> vx_titlesOfModifiers(platform::EventModifierFlags flags);
