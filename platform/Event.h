#pragma once

#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace platform {

// The modifier flags of an input event, with the platform's bit values.
using EventModifierFlags = std::uint64_t;

namespace EventModifierFlag {
inline constexpr EventModifierFlags capsLock = 1ULL << 16;
inline constexpr EventModifierFlags shift = 1ULL << 17;
inline constexpr EventModifierFlags control = 1ULL << 18;
inline constexpr EventModifierFlags option = 1ULL << 19;
inline constexpr EventModifierFlags command = 1ULL << 20;
inline constexpr EventModifierFlags numericPad = 1ULL << 21;
inline constexpr EventModifierFlags help = 1ULL << 22;
inline constexpr EventModifierFlags function = 1ULL << 23;
inline constexpr EventModifierFlags deviceIndependentFlagsMask = 0xFFFF0000ULL;
}  // namespace EventModifierFlag

// An input event as the application receives it.
class Event : public Object {
public:
    enum class Type { keyDown, keyUp, flagsChanged, leftMouseDown, leftMouseUp, mouseMoved, scrollWheel };

    static std::shared_ptr<Event> keyEvent(Type type, std::uint16_t keyCode, EventModifierFlags flags,
                                           std::string characters = {});
    static std::shared_ptr<Event> mouseEvent(Type type, EventModifierFlags flags);

    Event(Type type, std::uint16_t keyCode, EventModifierFlags flags, std::string characters);

    Type type() const { return type_; }
    EventModifierFlags modifierFlags() const { return flags_; }
    bool isKeyboardEvent() const;
    // The virtual key code of a keyboard event. Asking any other event raises
    // platform::Exception "NSInternalInconsistencyException", as the platform does.
    std::uint16_t keyCode() const;
    const std::string& characters() const { return characters_; }

    std::string className() const override { return "Event"; }

private:
    Type type_;
    std::uint16_t keyCode_;
    EventModifierFlags flags_;
    std::string characters_;
};

using EventPtr = std::shared_ptr<Event>;

}  // namespace platform
