#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>

namespace platform {

class Window;

// Hears what happens to every window of the process, for code that mirrors
// the model elsewhere (a presenter that shows the windows on a display).
// Each member says what happened; none of them may be vetoed. Called on the
// main thread, after the model's own state has changed.
class ORVEXSDKKIT_EXPORT WindowObserver {
public:
    virtual ~WindowObserver();

    // The window came on screen (ordered in) or went off it.
    virtual void windowDidOrderIn(Window&) {}
    virtual void windowDidOrderOut(Window&) {}
    // The window was closed for good (after it ordered out).
    virtual void windowDidClose(Window&) {}
    virtual void windowFrameDidChange(Window&) {}
    virtual void windowTitleDidChange(Window&) {}
    virtual void windowLevelDidChange(Window&) {}
    // The window became or stopped being the key window.
    virtual void windowKeyStateDidChange(Window&) {}
    // A view of the window needs to draw again.
    virtual void windowNeedsDisplay(Window&) {}

    // Observers are held weakly: one that is destroyed stops hearing.
    static void add(const std::shared_ptr<WindowObserver>& observer);
    static void remove(const WindowObserver* observer);
    // Tells every observer (for the window model itself).
    static void notify(const std::function<void(WindowObserver&)>& tell);
};

}  // namespace platform
