#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/views/LayoutGuide.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

namespace platform {

class BitmapImageRep;
class Color;
class Event;
class TextView;

// A window: a frame on screen, a content view and the first responder that
// receives keyboard input. What happens to it is told to the window
// observers (WindowObserver).
class ORVEXSDKKIT_EXPORT Window : public Responder {
public:
    // The platform's style mask bits; 0 is a borderless window.
    enum StyleMask : std::uint64_t {
        borderless = 0,
        titled = 1 << 0,
        closable = 1 << 1,
        miniaturizable = 1 << 2,
        resizable = 1 << 3,
        utilityWindow = 1 << 4,
        docModalWindow = 1 << 6,
        nonactivatingPanel = 1 << 7,
        hudWindow = 1 << 13,
        fullScreen = 1 << 14,
        fullSizeContentView = 1 << 15,
    };
    static constexpr std::uint64_t defaultStyleMask = titled | closable | miniaturizable | resizable;

    // Posted about the window as it goes into and out of full screen.
    static constexpr const char* willEnterFullScreenNotification = "NSWindowWillEnterFullScreenNotification";
    static constexpr const char* didEnterFullScreenNotification = "NSWindowDidEnterFullScreenNotification";
    static constexpr const char* willExitFullScreenNotification = "NSWindowWillExitFullScreenNotification";
    static constexpr const char* didExitFullScreenNotification = "NSWindowDidExitFullScreenNotification";
    static constexpr const char* didFailToEnterFullScreenNotification = "NSWindowDidFailToEnterFullScreenNotification";
    static constexpr const char* didFailToExitFullScreenNotification = "NSWindowDidFailToExitFullScreenNotification";
    // Posted about the window by update(), which the application runs on
    // its windows after every event it delivers.
    static constexpr const char* didUpdateNotification = "NSWindowDidUpdateNotification";

    // What the window system does with a request to toggle full screen: the
    // will-notification at once and, after `duration` seconds of the main
    // run loop's clock, the did-notification (completes) or the
    // failure notification (fails); or only the will-notification (stalls);
    // or nothing at all (ignored).
    struct FullScreenTransition {
        enum class Outcome { completes, fails, stalls, ignored };
        Outcome outcome = Outcome::completes;
        double duration = 0.5;
    };

    // Made with create(): the set-up gives the window its content view.
    explicit Window(CreationKey key);
    Window(CreationKey key, Rect frame);
    Window(CreationKey key, Rect frame, std::uint64_t styleMask);
    // From an archive: "frame"; its "contentView" replaces the one the
    // set-up gives.
    Window(CreationKey key, ArchiveDecoder& decoder);

    void setUp() override;
    void didDecode(ArchiveDecoder& decoder) override;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin);
    // Centres the window on the main screen's visible frame; nothing
    // without a screen.
    void center();
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::uint64_t styleMask() const { return styleMask_; }
    void setStyleMask(std::uint64_t mask) { styleMask_ = mask; }
    // The colour behind the content view (the window background colour
    // unless set).
    std::shared_ptr<Color> backgroundColor() const;
    void setBackgroundColor(std::shared_ptr<Color> color) { backgroundColor_ = std::move(color); }

    // How the window system shows the window: its level among the others
    // (0 is normal, 8 the modal-panel level), whether it is opaque, casts its
    // own shadow, hides while the application is inactive, and moves when
    // its background is dragged.
    std::int64_t level() const { return level_; }
    void setLevel(std::int64_t level);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool hasShadow() const { return hasShadow_; }
    void setHasShadow(bool hasShadow) { hasShadow_ = hasShadow; }
    bool hidesOnDeactivate() const { return hidesOnDeactivate_; }
    void setHidesOnDeactivate(bool hides) { hidesOnDeactivate_ = hides; }
    bool isMovableByWindowBackground() const { return movableByWindowBackground_; }
    void setMovableByWindowBackground(bool movable) { movableByWindowBackground_ = movable; }

    // Takes the window off screen for good (it hands key and main on as
    // ordering out does).
    void close();
    bool isClosed() const { return closed_; }

    // Full screen: the request goes to the window system, which answers as
    // the window's transition says; the state changes when it completes.
    bool isInFullScreen() const { return (styleMask_ & fullScreen) != 0; }
    void toggleFullScreen(const std::shared_ptr<Object>& sender);
    const FullScreenTransition& fullScreenTransition() const { return fullScreenTransition_; }
    void setFullScreenTransition(FullScreenTransition transition) { fullScreenTransition_ = transition; }

    // A key the user presses while the window is key: first offered to the
    // buttons as a key equivalent (Return presses the default button), then
    // to the focused text: Return, Escape, Tab, Backspace and the arrow
    // keys (FunctionKey) as their commands ("insertNewline:",
    // "cancelOperation:", "insertTab:", "deleteBackward:", "moveUp:",
    // "moveDown:", "moveLeft:", "moveRight:"), Command-A, -C, -X and -V as
    // "selectAll:", "copy:", "cut:" and "paste:", other keys as typed text.
    void keyDown(const std::string& characters, std::uint64_t modifierFlags = 0);
    // Posts the did-update notification; key presses and mouse events end
    // with it, and tests run it after moving the focus themselves.
    void update();

    // Offers a key press to the buttons of the window (front to back in the
    // view tree) as a key equivalent; returns whether one took it.
    bool performKeyEquivalent(const std::string& characters, std::uint64_t modifierFlags = 0);

    // The display pass: the background and every visible view of the
    // content, drawn into a bitmap of the content's size at the main
    // screen's scale. Nothing for an empty window.
    std::shared_ptr<BitmapImageRep> displayIntoBitmap();

    std::shared_ptr<View> contentView() const { return contentView_; }
    // A view that is another window's content view, or lies in a view,
    // leaves it first.
    void setContentView(const std::shared_ptr<View>& view);
    // The controller whose view is the content view; it hears when the
    // window shows and hides its view.
    std::shared_ptr<ViewController> contentViewController() const { return contentViewController_; }
    void setContentViewController(const std::shared_ptr<ViewController>& controller);
    // The area of the content view, for constraints.
    LayoutGuidePtr contentLayoutGuide() const { return contentLayoutGuide_; }
    // The one text view of this window that edits whichever text field has
    // the focus, made on first use.
    std::shared_ptr<TextView> fieldEditor();

    // The window itself when no view holds the focus.
    std::shared_ptr<Responder> firstResponder() const;
    // Asks the current first responder to resign and the new one to accept
    // and become; null makes the window itself first responder. A responder
    // may hand the focus on while it becomes first responder (a text field
    // to the field editor). Returns whether the change happened.
    bool makeFirstResponder(const std::shared_ptr<Responder>& responder);
    bool acceptsFirstResponder() const override { return true; }
    // The view that should have the focus when the window first comes up.
    std::shared_ptr<View> initialFirstResponder() const { return initialFirstResponder_.lock(); }
    void setInitialFirstResponder(const std::shared_ptr<View>& view) { initialFirstResponder_ = view; }

    // A mouse event at its location in the window: it goes to the deepest
    // view there (the content view's hit test); a press into a window that
    // is not key makes it key and reaches the view only when the view
    // accepts the first mouse. Returns the view that was under the mouse.
    // A key press goes to the views as a key equivalent (performKeyEquivalent)
    // and, when none takes it, on as keyDown does; it returns none.
    std::shared_ptr<View> sendEvent(const Event& event);

    // Where the pointer is now, in the window's coordinates, whatever events
    // are still queued.
    Point mouseLocationOutsideOfEventStream() const { return mouseLocation_; }
    // The user moves the pointer to the location: the owners of the tracking
    // areas (of visible views) that it leaves hear mouseExited, then those
    // of the areas it enters mouseEntered.
    void userMovesPointer(Point locationInWindow);

    // The events the user has yet to send this window, for loops that take
    // them one by one (mouse tracking). Tests queue them before the loop.
    void postEvent(const std::shared_ptr<Event>& event);
    std::size_t pendingEventCount() const { return pendingEvents_.size(); }
    // Takes the first queued event of a kind in the mask (events of other
    // kinds before it stay queued). A loop that asks when nothing matching
    // is queued stops the program naming the window, rather than waiting
    // for a user who never comes.
    std::shared_ptr<Event> nextEventMatchingMask(std::uint64_t mask);

    bool isVisible() const { return visible_; }
    // Shows the window in front of the application's other windows.
    void orderFront();
    // Hides the window; a key or main window hands that role to the
    // frontmost visible window that can take it.
    void orderOut();

    // Unique among the process's windows, from 1 up.
    std::int64_t windowNumber() const { return windowNumber_; }

    bool isKeyWindow() const;
    bool isMainWindow() const;
    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return true; }
    // Takes the role when the window can, without ordering it in.
    void makeKeyWindow();
    void makeMainWindow();
    void makeKeyAndOrderFront();

    // Child windows move with their parent and are ordered above it; the
    // parent holds them, a child knows its parent weakly.
    void addChildWindow(const std::shared_ptr<Window>& child);
    void removeChildWindow(const std::shared_ptr<Window>& child);
    const std::vector<std::shared_ptr<Window>>& childWindows() const { return childWindows_; }
    std::shared_ptr<Window> parentWindow() const { return parentWindow_.lock(); }

    // Sheets: the parent holds the sheets attached to it, the first of them
    // the one on screen. Beginning a sheet shows it and makes it key;
    // ending it hides it and runs its completion with the code.
    void beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(ModalResponse)> completion = {});
    void endSheet(const std::shared_ptr<Window>& sheet, ModalResponse code = ModalResponse::stop);
    const std::vector<std::shared_ptr<Window>>& sheets() const { return sheets_; }
    std::shared_ptr<Window> attachedSheet() const { return sheets_.empty() ? nullptr : sheets_.front(); }
    std::shared_ptr<Window> sheetParent() const { return sheetParent_.lock(); }
    bool isSheet() const { return !sheetParent_.expired(); }

    // The window's own appearance; none inherits the application's.
    AppearancePtr appearance() const { return appearance_; }
    void setAppearance(AppearancePtr appearance) { appearance_ = std::move(appearance); }
    AppearancePtr effectiveAppearance() const;

private:
    friend class View;
    void viewWillLeaveWindow(const View& view);
    void deliverKeyDown(const std::string& characters, std::uint64_t modifierFlags);
    std::shared_ptr<View> deliverEvent(const Event& event);
    std::shared_ptr<Window> self();

    Rect frame_{0, 0, 480, 360};
    std::string title_;
    std::uint64_t styleMask_ = defaultStyleMask;
    std::shared_ptr<Color> backgroundColor_;
    FullScreenTransition fullScreenTransition_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<ViewController> contentViewController_;
    std::weak_ptr<Responder> firstResponder_;
    std::weak_ptr<View> initialFirstResponder_;
    bool visible_ = false;
    bool closed_ = false;
    std::int64_t level_ = 0;
    bool opaque_ = true;
    bool hasShadow_ = true;
    bool hidesOnDeactivate_ = false;
    bool movableByWindowBackground_ = false;
    std::int64_t windowNumber_;
    std::vector<std::shared_ptr<Window>> sheets_;
    std::vector<std::shared_ptr<Window>> childWindows_;
    std::weak_ptr<Window> parentWindow_;
    std::weak_ptr<Window> sheetParent_;
    std::function<void(ModalResponse)> sheetCompletion_;
    AppearancePtr appearance_;
    LayoutGuidePtr contentLayoutGuide_ = std::make_shared<LayoutGuide>();
    std::shared_ptr<TextView> fieldEditor_;
    Point mouseLocation_;
    std::vector<std::shared_ptr<Event>> pendingEvents_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace platform
