/*
 * Builds keyboard, mouse, tracking and scroll events through factories that share one constructor
 * and then fill in the fields their kind needs. Two of the factories check the type and return
 * null for one they do not handle, so their callers must test the result. The type also decides
 * whether keyCode() may be read.
 */
#include <OrvexSDKKit/platform/ui/application/Event.h>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

Event::Event(Type type, std::uint16_t keyCode, EventModifierFlags flags, std::string characters)
    : type_(type), keyCode_(keyCode), flags_(flags), characters_(std::move(characters)) {}

std::shared_ptr<Event> Event::keyEvent(Type type, std::uint16_t keyCode, EventModifierFlags flags,
                                       std::string characters) {
    return std::make_shared<Event>(type, keyCode, flags, std::move(characters));
}

std::shared_ptr<Event> Event::mouseEvent(Type type, EventModifierFlags flags) {
    // Unlike the longer overload, this one does not check the type, and it sets no location,
    // timestamp or click count.
    return std::make_shared<Event>(type, 0, flags, std::string());
}

std::shared_ptr<Event> Event::mouseEvent(Type type, Point locationInWindow, EventModifierFlags flags, double timestamp,
                                         std::int64_t windowNumber, std::int64_t eventNumber, std::int64_t clickCount,
                                         float pressure) {
    // Enter, exit and scroll events have factories of their own; passing Type::mouseEntered or
    // Type::scrollWheel here gives null.
    if (type != Type::leftMouseDown && type != Type::leftMouseUp && type != Type::mouseMoved &&
        type != Type::rightMouseDown && type != Type::otherMouseDown && type != Type::leftMouseDragged &&
        type != Type::rightMouseUp)
        return nullptr;
    auto event = std::make_shared<Event>(type, 0, flags, std::string());
    event->locationInWindow_ = locationInWindow;
    event->timestamp_ = timestamp;
    event->windowNumber_ = windowNumber;
    event->eventNumber_ = eventNumber;
    event->clickCount_ = clickCount;
    event->pressure_ = pressure;
    return event;
}

std::shared_ptr<Event> Event::enterExitEvent(Type type, Point locationInWindow, std::shared_ptr<TrackingArea> area) {
    if (type != Type::mouseEntered && type != Type::mouseExited) return nullptr;
    auto event = std::make_shared<Event>(type, 0, 0, std::string());
    event->locationInWindow_ = locationInWindow;
    event->trackingArea_ = std::move(area);
    return event;
}

std::uint64_t Event::platformTypeNumber(Type type) {
    // The numbers are spelled out, so reordering the enum does not change them. Without a default
    // case, a compiler that checks enum switches can point out an enumerator added later.
    switch (type) {
        case Type::leftMouseDown: return 1;
        case Type::leftMouseUp: return 2;
        case Type::rightMouseDown: return 3;
        case Type::rightMouseUp: return 4;
        case Type::mouseMoved: return 5;
        case Type::leftMouseDragged: return 6;
        case Type::mouseEntered: return 8;
        case Type::mouseExited: return 9;
        case Type::keyDown: return 10;
        case Type::keyUp: return 11;
        case Type::flagsChanged: return 12;
        case Type::scrollWheel: return 22;
        case Type::otherMouseDown: return 25;
    }
    return 0;
}

std::shared_ptr<Event> Event::scrollWheelEvent(Point locationInWindow, double deltaX, double deltaY,
                                               EventModifierFlags flags) {
    // The type is fixed here, so unlike the checked factories this one never returns null.
    auto event = std::make_shared<Event>(Type::scrollWheel, 0, flags, std::string());
    event->locationInWindow_ = locationInWindow;
    event->deltaX_ = deltaX;
    event->deltaY_ = deltaY;
    return event;
}

bool Event::isKeyboardEvent() const {
    // A modifier change counts as a keyboard event, so its key code can be read.
    return type_ == Type::keyDown || type_ == Type::keyUp || type_ == Type::flagsChanged;
}

std::uint16_t Event::keyCode() const {
    // The mouse and scroll factories store 0, which a key event may carry too; throwing keeps that
    // filler from passing for a key.
    if (!isKeyboardEvent())
        throw Exception("NSInternalInconsistencyException", "keyCode is valid only for keyboard events");
    return keyCode_;
}

}  // namespace platform
