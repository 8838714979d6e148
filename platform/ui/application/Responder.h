#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class ArchiveDecoder;
class Event;

// An object in the responder chain: it can take first-responder status and
// passes what it does not handle to its next responder.
class ORVEXSDKKIT_EXPORT Responder : public Object {
public:
    std::shared_ptr<Responder> nextResponder() const { return nextResponder_.lock(); }
    void setNextResponder(const std::shared_ptr<Responder>& responder) { nextResponder_ = responder; }

    virtual bool acceptsFirstResponder() const { return false; }
    virtual bool becomeFirstResponder() { return true; }
    virtual bool resignFirstResponder() { return true; }

    // Sends the selector to the first object of the chain, starting here,
    // that responds to it. Returns whether one did.
    bool tryToPerform(const Selector& selector, const std::shared_ptr<Object>& sender);

    // Mouse events; what a responder does not handle goes to its next one.
    virtual void mouseDown(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseDragged(const Event& event);
    virtual void rightMouseDown(const Event& event);
    virtual void rightMouseUp(const Event& event);
    virtual void otherMouseDown(const Event& event);
    virtual void mouseMoved(const Event& event);
    virtual void mouseEntered(const Event& event);
    virtual void mouseExited(const Event& event);
    virtual void scrollWheel(const Event& event);
    // Escape: passed along the chain; nothing happens when nobody takes it.
    virtual void cancelOperation(const std::shared_ptr<Object>& sender);
    // A key press that the window offers its first responder once no button
    // took it as a key equivalent, for views that read keys themselves.
    // Returns whether the responder took it.
    virtual bool interpretKeyPress(const std::string& /*characters*/, std::uint64_t /*modifierFlags*/) { return false; }

    // Archives: made by its archive initialiser (a constructor taking the
    // decoder) and held, the object decodes what needs itself held (a view
    // its subviews) while the decoder still stands on its values.
    virtual void didDecode(ArchiveDecoder&) {}
    // Told once every object of an interface file is made and connected,
    // the file's owner included.
    virtual void awakeFromNib() {}

private:
    std::weak_ptr<Responder> nextResponder_;
};

}  // namespace platform
