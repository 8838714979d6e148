#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

class Popover;

// An edge of a rectangle, with the platform's raw values.
enum class RectEdge : std::uint64_t { minX = 0, minY = 1, maxX = 2, maxY = 3 };

// Hears of a popover's showing and closing; every member is optional.
class ORVEXSDKKIT_EXPORT PopoverDelegate {
public:
    virtual ~PopoverDelegate() = default;
    // Asked before a close the user or performClose started; false keeps
    // the popover open.
    virtual bool popoverShouldClose(Popover&) { return true; }
    virtual void popoverWillShow(Popover&) {}
    virtual void popoverDidShow(Popover&) {}
    virtual void popoverWillClose(Popover&) {}
    virtual void popoverDidClose(Popover&) {}
};

// Content shown beside a view in a window of its own. A shown popover is
// kept alive until it closes. Transient and semi-transient popovers close
// when the user clicks outside them (Popover::userClicksOutside()); a
// transient one also when the application is deactivated.
class ORVEXSDKKIT_EXPORT Popover : public Responder {
public:
    enum class Behavior : std::int64_t { applicationDefined = 0, transient = 1, semitransient = 2 };

    static constexpr const char* willShowNotification = "NSPopoverWillShowNotification";
    static constexpr const char* didShowNotification = "NSPopoverDidShowNotification";
    static constexpr const char* willCloseNotification = "NSPopoverWillCloseNotification";
    static constexpr const char* didCloseNotification = "NSPopoverDidCloseNotification";

    Behavior behavior() const { return behavior_; }
    void setBehavior(Behavior behavior) { behavior_ = behavior; }
    std::shared_ptr<ViewController> contentViewController() const { return contentViewController_; }
    void setContentViewController(std::shared_ptr<ViewController> controller);
    // The content's size: set, else the controller's preferred size.
    Size contentSize() const;
    void setContentSize(Size size);
    AppearancePtr appearance() const { return appearance_; }
    void setAppearance(AppearancePtr appearance) { appearance_ = std::move(appearance); }
    bool animates() const { return animates_; }
    void setAnimates(bool animates) { animates_ = animates; }
    std::shared_ptr<PopoverDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<PopoverDelegate>& delegate) { delegate_ = delegate; }

    bool isShown() const { return shown_; }
    // Shows the content beside the rectangle of the view (its bounds when
    // the rectangle is empty). Showing a shown popover moves it.
    void show(Rect relativeTo, const std::shared_ptr<View>& positioningView, RectEdge preferredEdge);
    std::shared_ptr<View> positioningView() const { return positioningView_.lock(); }
    Rect positioningRect() const { return positioningRect_; }
    RectEdge preferredEdge() const { return preferredEdge_; }
    // The window that holds the content while shown.
    std::shared_ptr<Window> popoverWindow() const { return window_; }

    // Closes without asking the delegate.
    void close();
    // Closes unless the delegate refuses.
    void performClose(const std::shared_ptr<Object>& sender);

    // The popovers on screen now, oldest first.
    static std::vector<std::shared_ptr<Popover>> shownPopovers();
    // The user clicks somewhere outside every popover: each shown transient
    // or semi-transient popover closes unless its delegate refuses.
    static void userClicksOutside();
    // The application was deactivated: transient popovers close.
    static void applicationDidResignActive();

    std::string className() const override { return "Popover"; }

private:
    Behavior behavior_ = Behavior::applicationDefined;
    std::shared_ptr<ViewController> contentViewController_;
    std::optional<Size> contentSize_;
    AppearancePtr appearance_;
    bool animates_ = true;
    std::weak_ptr<PopoverDelegate> delegate_;
    bool shown_ = false;
    std::weak_ptr<View> positioningView_;
    Rect positioningRect_;
    RectEdge preferredEdge_ = RectEdge::maxY;
    std::shared_ptr<Window> window_;
};

using PopoverPtr = std::shared_ptr<Popover>;

}  // namespace platform
