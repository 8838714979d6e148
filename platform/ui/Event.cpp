/*
 * Builds keyboard and mouse events through factory functions and guards the key code. Mouse events
 * store a key code of 0, and keyCode() throws for them instead of passing that 0 off as a key.
 */
#include <OrvexSDKKit/platform/ui/Event.h>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

Event::Event(Type type, std::uint16_t keyCode, EventModifierFlags flags, std::string characters)
    : type_(type), keyCode_(keyCode), flags_(flags), characters_(std::move(characters)) {}

std::shared_ptr<Event> Event::keyEvent(Type type, std::uint16_t keyCode, EventModifierFlags flags,
                                       std::string characters) {
    return std::make_shared<Event>(type, keyCode, flags, std::move(characters));
}

// Leaves location, time, window and counts at the defaults of their members; the type is not
// checked here, unlike in the longer overload.
std::shared_ptr<Event> Event::mouseEvent(Type type, EventModifierFlags flags) {
    return std::make_shared<Event>(type, 0, flags, std::string());
}

std::shared_ptr<Event> Event::mouseEvent(Type type, Point locationInWindow, EventModifierFlags flags, double timestamp,
                                         std::int64_t windowNumber, std::int64_t eventNumber, std::int64_t clickCount,
                                         float pressure) {
    // Five types are accepted; another one, keyDown for example, gives null, so callers must test
    // the result.
    if (type != Type::leftMouseDown && type != Type::leftMouseUp && type != Type::mouseMoved &&
        type != Type::rightMouseDown && type != Type::otherMouseDown)
        return nullptr;
    // The constructor takes just the type and the key fields, so the rest is filled in before the
    // event is handed out.
    auto event = std::make_shared<Event>(type, 0, flags, std::string());
    event->locationInWindow_ = locationInWindow;
    event->timestamp_ = timestamp;
    event->windowNumber_ = windowNumber;
    event->eventNumber_ = eventNumber;
    event->clickCount_ = clickCount;
    event->pressure_ = pressure;
    return event;
}

bool Event::isKeyboardEvent() const {
    return type_ == Type::keyDown || type_ == Type::keyUp || type_ == Type::flagsChanged;
}

std::uint16_t Event::keyCode() const {
    if (!isKeyboardEvent())
        throw Exception("NSInternalInconsistencyException", "keyCode is valid only for keyboard events");
    return keyCode_;
}

}  // namespace platform
