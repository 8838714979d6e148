#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class TrackingArea;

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

// The characters the arrow keys type, as the platform gives them (its
// function-key range, encoded as UTF-8).
namespace FunctionKey {
inline constexpr const char* upArrow = "\uF700";
inline constexpr const char* downArrow = "\uF701";
inline constexpr const char* leftArrow = "\uF702";
inline constexpr const char* rightArrow = "\uF703";
}  // namespace FunctionKey

// An input event as the application receives it.
class ORVEXSDKKIT_EXPORT Event : public Object {
public:
    enum class Type {
        keyDown,
        keyUp,
        flagsChanged,
        leftMouseDown,
        leftMouseUp,
        mouseMoved,
        scrollWheel,
        rightMouseDown,
        otherMouseDown,
        mouseEntered,
        mouseExited,
        leftMouseDragged,
        rightMouseUp,
    };

    // Event masks select kinds of event by their platform type numbers:
    // bit (1 << n) for the type numbered n.
    using Mask = std::uint64_t;
    static constexpr Mask leftMouseDownMask = 1ULL << 1;
    static constexpr Mask leftMouseUpMask = 1ULL << 2;
    static constexpr Mask leftMouseDraggedMask = 1ULL << 6;
    // The platform's type number of a kind of event (left mouse up is 2,
    // dragged 6).
    static std::uint64_t platformTypeNumber(Type type);
    bool matchesMask(Mask mask) const { return (mask & (1ULL << platformTypeNumber(type_))) != 0; }

    static std::shared_ptr<Event> keyEvent(Type type, std::uint16_t keyCode, EventModifierFlags flags,
                                           std::string characters = {});
    static std::shared_ptr<Event> mouseEvent(Type type, EventModifierFlags flags);
    // A mouse event with where and when it happened, as code that simulates
    // input builds one (there is no graphics context to give); nothing for a
    // type that is no mouse button, drag or movement.
    static std::shared_ptr<Event> mouseEvent(Type type, Point locationInWindow, EventModifierFlags flags,
                                             double timestamp, std::int64_t windowNumber, std::int64_t eventNumber,
                                             std::int64_t clickCount, float pressure);
    // A turn of the scroll wheel (or a swipe on a trackpad) over a point of
    // a window: the amounts are in lines, positive up and left.
    static std::shared_ptr<Event> scrollWheelEvent(Point locationInWindow, double deltaX, double deltaY,
                                                   EventModifierFlags flags = 0);

    Event(Type type, std::uint16_t keyCode, EventModifierFlags flags, std::string characters);

    Type type() const { return type_; }
    EventModifierFlags modifierFlags() const { return flags_; }
    bool isKeyboardEvent() const;
    // The virtual key code of a keyboard event. Asking any other event raises
    // platform::Exception "NSInternalInconsistencyException", as the platform does.
    std::uint16_t keyCode() const;
    const std::string& characters() const { return characters_; }
    Point locationInWindow() const { return locationInWindow_; }
    double timestamp() const { return timestamp_; }
    std::int64_t windowNumber() const { return windowNumber_; }
    std::int64_t eventNumber() const { return eventNumber_; }
    std::int64_t clickCount() const { return clickCount_; }
    float pressure() const { return pressure_; }
    // The tracking area an entered or exited event is about; none otherwise.
    std::shared_ptr<TrackingArea> trackingArea() const { return trackingArea_; }
    // An entered or exited event for the area, as the window sends it when
    // the pointer crosses the area's edge at the location.
    static std::shared_ptr<Event> enterExitEvent(Type type, Point locationInWindow, std::shared_ptr<TrackingArea> area);
    // The scroll amounts of a scroll-wheel event, 0 for every other event.
    double deltaX() const { return deltaX_; }
    double deltaY() const { return deltaY_; }

    std::string className() const override { return "Event"; }

private:
    Type type_;
    std::uint16_t keyCode_;
    EventModifierFlags flags_;
    std::string characters_;
    Point locationInWindow_;
    double timestamp_ = 0;
    std::int64_t windowNumber_ = 0;
    std::int64_t eventNumber_ = 0;
    std::int64_t clickCount_ = 0;
    float pressure_ = 0;
    std::shared_ptr<TrackingArea> trackingArea_;
    double deltaX_ = 0;
    double deltaY_ = 0;
};

using EventPtr = std::shared_ptr<Event>;

}  // namespace platform
