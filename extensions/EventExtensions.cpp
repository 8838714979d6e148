/*
 * Translates keyboard modifier flags into titles and into a compact state for layout translation,
 * builds flags from booleans, and answers questions about key events. The four single-modifier
 * checks share one helper that lets the event answer through a selector before falling back to the
 * bit test; the arrow-key checks read the event directly.
 */
#include <OrvexSDKKit/extensions/EventExtensions.h>

#include <any>

#include <OrvexSDKKit/extensions/VXKeyCode.h>
#include <OrvexSDKKit/extensions/VXKeyCodeWithModifierFlags.h>

namespace flag = platform::EventModifierFlag;

// Delegates to the constructor that takes flags, so both ways of building the object end in the
// same combined value.
VXKeyCodeWithModifierFlags::VXKeyCodeWithModifierFlags(std::uint16_t keyCode, bool commandDown, bool controlDown,
                                                       bool optionDown, bool shiftDown)
    : VXKeyCodeWithModifierFlags(keyCode, vx_modifierFlagsWith(commandDown, controlDown, optionDown, shiftDown)) {}

std::vector<std::string> vx_titles(platform::EventModifierFlags flags) {
    std::vector<std::string> titles;
    if (flags & flag::option) titles.emplace_back("\u2325 Option");
    if (flags & flag::command) titles.emplace_back("\u2318 Command");
    if (flags & flag::control) titles.emplace_back("^ Control");
    if (flags & flag::shift) titles.emplace_back("\u21E7 Shift");
    return titles;
}

platform::EventModifierFlags vx_modifierFlagsWith(bool commandDown, bool controlDown, bool optionDown, bool shiftDown) {
    return (commandDown ? flag::command : 0) | (controlDown ? flag::control : 0) | (optionDown ? flag::option : 0) |
           (shiftDown ? flag::shift : 0);
}

std::uint32_t vx_ucModifierFlags(platform::EventModifierFlags flags) {
    // Each modifier adds its own bit, so combinations stay distinct: Command with Option gives 1 |
    // 8 = 9.
    std::uint32_t state = 0;
    if (flags & flag::command) state |= 1;
    if (flags & flag::shift) state |= 2;
    if (flags & flag::option) state |= 8;
    if (flags & flag::control) state |= 16;
    return state;
}

bool vx_modifierPressed(const platform::Event& event, platform::EventModifierFlags mask) {
    // Comparing with the mask rather than with zero demands the whole combination: for a mask of
    // Command and Shift, Command alone gives false.
    return (event.modifierFlags() & mask) == mask;
}

namespace {

bool sendModifierPressed(platform::Event& event, platform::EventModifierFlags mask) {
    static const platform::Selector selector = "vx_modifierPressed:";
    // The cast throws when the event's answer does not hold a bool, so an implementation of this
    // selector must return exactly that type.
    if (event.respondsTo(selector)) return std::any_cast<bool>(event.perform(selector, {mask}));
    return vx_modifierPressed(event, mask);
}

}  // namespace

bool vx_commandPressed(platform::Event& event) { return sendModifierPressed(event, flag::command); }
bool vx_controlPressed(platform::Event& event) { return sendModifierPressed(event, flag::control); }
bool vx_optionPressed(platform::Event& event) { return sendModifierPressed(event, flag::option); }
bool vx_shiftPressed(platform::Event& event) { return sendModifierPressed(event, flag::shift); }

bool vx_anyArrowKeyPressed(const platform::Event& event) {
    auto key = event.keyCode();
    return key == VXKeyCode::leftArrow || key == VXKeyCode::rightArrow || key == VXKeyCode::downArrow ||
           key == VXKeyCode::upArrow;
}

bool vx_anyArrowKeyWithoutModifiersPressed(const platform::Event& event) {
    return vx_anyArrowKeyPressed(event) &&
           (event.modifierFlags() & (flag::command | flag::control | flag::option | flag::shift)) == 0;
}

std::vector<std::string> vx_titlesOfModifiers(platform::EventModifierFlags flags) { return vx_titles(flags); }
