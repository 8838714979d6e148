/*
 * Gives the responder chain its default behaviour: each handler here calls the same handler on the
 * next responder, so an event climbs until an override keeps it, and is dropped where the chain
 * ends. tryToPerform walks the same chain in a loop, asking each object whether it responds to a
 * selector.
 */
#include <OrvexSDKKit/platform/ui/application/Responder.h>

namespace platform {

bool Responder::tryToPerform(const Selector& selector, const std::shared_ptr<Object>& sender) {
    // The object must be owned by a shared_ptr for shared_from_this to work. The links are weak,
    // so a destroyed responder ends the walk; a chain that loops back would never end it.
    for (auto responder = std::static_pointer_cast<Responder>(shared_from_this()); responder;
         responder = responder->nextResponder()) {
        if (responder->respondsTo(selector)) {
            responder->perform(selector, {sender});
            return true;
        }
    }
    return false;
}

// An override that does not want the event calls this version to pass it on.
void Responder::mouseDown(const Event& event) {
    if (auto next = nextResponder()) next->mouseDown(event);
}

void Responder::mouseUp(const Event& event) {
    if (auto next = nextResponder()) next->mouseUp(event);
}

void Responder::mouseDragged(const Event& event) {
    if (auto next = nextResponder()) next->mouseDragged(event);
}

void Responder::rightMouseDown(const Event& event) {
    if (auto next = nextResponder()) next->rightMouseDown(event);
}

void Responder::rightMouseUp(const Event& event) {
    if (auto next = nextResponder()) next->rightMouseUp(event);
}

void Responder::otherMouseDown(const Event& event) {
    if (auto next = nextResponder()) next->otherMouseDown(event);
}

void Responder::mouseMoved(const Event& event) {
    if (auto next = nextResponder()) next->mouseMoved(event);
}

void Responder::mouseEntered(const Event& event) {
    if (auto next = nextResponder()) next->mouseEntered(event);
}

void Responder::mouseExited(const Event& event) {
    if (auto next = nextResponder()) next->mouseExited(event);
}

void Responder::scrollWheel(const Event& event) {
    if (auto next = nextResponder()) next->scrollWheel(event);
}

void Responder::cancelOperation(const std::shared_ptr<Object>& sender) {
    if (auto next = nextResponder()) next->cancelOperation(sender);
}

}  // namespace platform
