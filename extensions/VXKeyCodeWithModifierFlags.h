#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/base/Object.h>

// A key code with the modifier flags held with it; immutable.
class ORVEXSDKKIT_EXPORT VXKeyCodeWithModifierFlags : public platform::Object {
public:
    VXKeyCodeWithModifierFlags() = delete;
    VXKeyCodeWithModifierFlags(std::uint16_t keyCode, platform::EventModifierFlags modifierFlags)
        : keyCode_(keyCode), modifierFlags_(modifierFlags) {}
    // Only the Command, Control, Option and Shift flags, as the four say.
    VXKeyCodeWithModifierFlags(std::uint16_t keyCode, bool commandDown, bool controlDown, bool optionDown,
                               bool shiftDown);

    std::uint16_t keyCode() const { return keyCode_; }
    platform::EventModifierFlags modifierFlags() const { return modifierFlags_; }

private:
    std::uint16_t keyCode_;
    platform::EventModifierFlags modifierFlags_;
};

// The device-dependent modifier bits that the low bits of a keyboard event's
// flags carry, for making key events by program.
class ORVEXSDKKIT_EXPORT VXModifierKeyMaskForCreatingCocoaKeyEvents : public platform::Object {
public:
    VXModifierKeyMaskForCreatingCocoaKeyEvents() = default;

    static constexpr std::int32_t none = 0;
    static constexpr std::int32_t leftShift = 0x2;
    static constexpr std::int32_t rightShift = 0x4;
    static constexpr std::int32_t leftControl = 0x1;
    static constexpr std::int32_t rightControl = 0x2000;
    static constexpr std::int32_t leftAlternate = 0x20;
    static constexpr std::int32_t rightAlternate = 0x40;
    static constexpr std::int32_t leftCommand = 0x8;
    static constexpr std::int32_t rightCommand = 0x10;
};
