/*
 * Shows a content controller's view in a borderless window beside a rectangle of another view, and
 * takes it down again. show() works out the position, builds the window and puts the popover in a
 * process-wide list that owns it while it is up; close() removes the window and then the list
 * entry. Each change is announced first to the delegate and then by notification, and once done in
 * the opposite order. Clicks outside and deactivation go through performClose(), where the
 * delegate can refuse; close() itself does not ask.
 */
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

#include <algorithm>
#include <mutex>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>

namespace platform {

namespace {

// Shown popovers are held here until they close, as the platform keeps them.
std::vector<std::shared_ptr<Popover>>& onScreen() {
    // Allocated once and not freed, so no destructor runs on the list at process exit.
    static auto& popovers = *new std::vector<std::shared_ptr<Popover>>;
    return popovers;
}

constexpr double arrowLength = 13;

}  // namespace

void Popover::setContentViewController(std::shared_ptr<ViewController> controller) {
    contentViewController_ = std::move(controller);
    if (shown_ && window_ && contentViewController_) window_->setContentView(contentViewController_->view());
}

Size Popover::contentSize() const {
    if (contentSize_) return *contentSize_;
    return contentViewController_ ? contentViewController_->preferredContentSize() : Size{};
}

void Popover::setContentSize(Size size) {
    contentSize_ = size;
    // The origin stays as it is; the place beside the anchor is worked out again only in show().
    if (window_) window_->setFrame({window_->frame().origin, size});
}

void Popover::show(Rect relativeTo, const std::shared_ptr<View>& positioningView, RectEdge preferredEdge) {
    if (!positioningView || !contentViewController_) return;
    auto view = contentViewController_->view();
    if (!view) return;
    if (relativeTo.isEmpty()) relativeTo = positioningView->bounds();
    positioningView_ = positioningView;
    positioningRect_ = relativeTo;
    preferredEdge_ = preferredEdge;

    // Beside the rectangle on the preferred edge, in the positioning
    // window's coordinates moved by that window's origin.
    const Size size = contentSize();
    Rect anchor = positioningView->convertRectToView(relativeTo, nullptr);
    if (auto window = positioningView->window())
        anchor = anchor.offsetBy(window->frame().minX(), window->frame().minY());
    // Starts centred on the anchor, and the switch then replaces one axis. With an anchor from x
    // 100 to 150 and a width of 200, x is 25 for the minY and maxY edges, -113 for minX and 163
    // for maxX.
    Point origin{anchor.midX() - size.width / 2, anchor.midY() - size.height / 2};
    switch (preferredEdge) {
        case RectEdge::minX: origin.x = anchor.minX() - arrowLength - size.width; break;
        case RectEdge::maxX: origin.x = anchor.maxX() + arrowLength; break;
        case RectEdge::minY: origin.y = anchor.minY() - arrowLength - size.height; break;
        case RectEdge::maxY: origin.y = anchor.maxY() + arrowLength; break;
    }
    // A move sends no delegate calls, notifications or controller callbacks.
    if (shown_) {
        window_->setFrame({origin, size});
        return;
    }
    auto self = std::static_pointer_cast<Popover>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    if (auto delegate = this->delegate()) delegate->popoverWillShow(*this);
    center.post(willShowNotification, self);
    window_ = create<Window>(Rect{origin, size}, Window::borderless);
    window_->setAppearance(appearance_ ? appearance_ : positioningView->effectiveAppearance());
    window_->setContentView(view);
    // The content hears of its appearance and is laid out before the window comes to the front.
    contentViewController_->viewWillAppearOnScreen();
    contentViewController_->viewWillLayout();
    contentViewController_->viewDidLayout();
    window_->orderFront();
    shown_ = true;
    onScreen().push_back(self);
    contentViewController_->viewDidAppearOnScreen();
    center.post(didShowNotification, self);
    if (auto delegate = this->delegate()) delegate->popoverDidShow(*this);
}

void Popover::close() {
    if (!shown_) return;
    // Keeps the popover alive through the callbacks below, even if one of them drops another
    // reference to it.
    auto self = std::static_pointer_cast<Popover>(shared_from_this());
    auto& center = NotificationCenter::defaultCenter();
    if (auto delegate = this->delegate()) delegate->popoverWillClose(*this);
    center.post(willCloseNotification, self);
    if (contentViewController_) contentViewController_->viewWillDisappearFromScreen();
    // Cleared before the teardown, so a nested close() from here on returns at once.
    shown_ = false;
    if (window_) {
        window_->orderOut();
        window_->setContentView(nullptr);
        window_.reset();
    }
    if (contentViewController_) contentViewController_->viewDidDisappearFromScreen();
    center.post(didCloseNotification, self);
    if (auto delegate = this->delegate()) delegate->popoverDidClose(*this);
    // Last: this may let the popover go.
    std::erase(onScreen(), self);
}

void Popover::performClose(const std::shared_ptr<Object>&) {
    if (!shown_) return;
    if (auto delegate = this->delegate(); delegate && !delegate->popoverShouldClose(*this)) return;
    close();
}

std::vector<std::shared_ptr<Popover>> Popover::shownPopovers() { return onScreen(); }

void Popover::userClicksOutside() {
    // shownPopovers() returns a copy, which matters because performClose() erases from the list
    // itself.
    for (const auto& popover : shownPopovers())
        if (popover->behavior_ != Behavior::applicationDefined) popover->performClose(nullptr);
}

void Popover::applicationDidResignActive() {
    for (const auto& popover : shownPopovers())
        if (popover->behavior_ == Behavior::transient) popover->performClose(nullptr);
}

}  // namespace platform
