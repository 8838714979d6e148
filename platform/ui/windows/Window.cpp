/*
 * Models a window: its content view, focus, event delivery, order on screen, sheets and child
 * windows. Events enter through sendEvent() or keyDown(), pass to the view tree or the first
 * responder, and end with an update notification. State changes are stored first and then told to
 * the window observers, while the content view controller hears a will call before and a did call
 * after each change of visibility. Many methods call shared_from_this(), so a shared pointer must
 * own the window before they run, which rules them out in the constructors.
 */
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <algorithm>
#include <atomic>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

namespace platform {

namespace {

// Numbers start at 1, and the atomic counter keeps them distinct when windows are made on several
// threads.
std::int64_t nextWindowNumber() {
    static std::atomic<std::int64_t> counter{0};
    return ++counter;
}

}  // namespace

Window::Window(CreationKey) : windowNumber_(nextWindowNumber()) {}

Window::Window(CreationKey, Rect frame) : frame_(frame), windowNumber_(nextWindowNumber()) {}

Window::Window(CreationKey, Rect frame, std::uint64_t styleMask)
    : frame_(frame), styleMask_(styleMask), windowNumber_(nextWindowNumber()) {}

// Only the frame is read here. The content view waits for didDecode(), because setContentView()
// needs shared_from_this(), which does not work during construction.
Window::Window(CreationKey, ArchiveDecoder& decoder) : windowNumber_(nextWindowNumber()) {
    if (auto frame = decoder.decodeIfPresent<Rect>("frame")) frame_ = *frame;
}

void Window::didDecode(ArchiveDecoder& decoder) {
    Responder::didDecode(decoder);
    if (auto view = decoder.decodeObjectIfPresent<View>("contentView")) {
        // Checked before setContentView(), which would take the view out of its other superview
        // and hide the conflict.
        if (view->superview()) decoder.failAt("contentView", "the content view is the subview of another view");
        setContentView(view);
    }
}

ColorPtr Window::backgroundColor() const { return backgroundColor_ ? backgroundColor_ : Color::windowBackground(); }

void Window::toggleFullScreen(const std::shared_ptr<Object>&) {
    using Outcome = FullScreenTransition::Outcome;
    // A copy, so changing the window's setting later does not alter a transition already under
    // way.
    const auto transition = fullScreenTransition_;
    if (transition.outcome == Outcome::ignored) return;
    const bool entering = !isInFullScreen();
    auto& center = NotificationCenter::defaultCenter();
    center.post(entering ? willEnterFullScreenNotification : willExitFullScreenNotification, shared_from_this());
    // A stalled transition has posted its will notification and never posts a did or a failure
    // one; the style mask stays as it was.
    if (transition.outcome == Outcome::stalls) return;
    // The scheduled block holds the window weakly, so a pending transition does not keep it alive.
    // If the window is gone by then, nothing more is posted.
    std::weak_ptr<Window> weak = self();
    RunLoop::main().schedule(transition.duration, [weak, entering, outcome = transition.outcome] {
        auto window = weak.lock();
        if (!window) return;
        auto& center = NotificationCenter::defaultCenter();
        if (outcome == Outcome::fails) {
            center.post(entering ? didFailToEnterFullScreenNotification : didFailToExitFullScreenNotification, window);
            return;
        }
        // The style bit changes before the did notification goes out, so its observers read the
        // new state. A failed transition returns above and leaves the mask untouched.
        window->styleMask_ = entering ? (window->styleMask_ | fullScreen)
                                      : (window->styleMask_ & ~std::uint64_t{fullScreen});
        center.post(entering ? didEnterFullScreenNotification : didExitFullScreenNotification, window);
    });
}

namespace {

// Searches depth first, a view before its subviews and siblings in list order. The first button
// that accepts the key ends the search, and a hidden view rules out everything below it.
bool offerKeyEquivalent(const View& view, const std::string& characters, std::uint64_t modifierFlags) {
    if (view.isHidden()) return false;
    if (auto* button = dynamic_cast<const Button*>(&view)) {
        if (const_cast<Button*>(button)->performKeyEquivalent(characters, modifierFlags)) return true;
    }
    for (const auto& subview : view.subviews())
        if (offerKeyEquivalent(*subview, characters, modifierFlags)) return true;
    return false;
}

}  // namespace

void Window::keyDown(const std::string& characters, std::uint64_t modifierFlags) {
    deliverKeyDown(characters, modifierFlags);
    // Posted whether or not anything took the key.
    update();
}

void Window::update() { NotificationCenter::defaultCenter().post(didUpdateNotification, self()); }

void Window::deliverKeyDown(const std::string& characters, std::uint64_t modifierFlags) {
    // Key equivalents come first, as the platform offers every key press to
    // the window's buttons before the focused view sees it.
    if (performKeyEquivalent(characters, modifierFlags)) return;
    // firstResponder() falls back to the window itself when nothing has the focus, so the window
    // is excluded here.
    if (auto responder = firstResponder();
        responder && responder.get() != this && responder->interpretKeyPress(characters, modifierFlags))
        return;
    // Keys that reach this point only mean something to a text view; for another responder they
    // are dropped.
    auto text = std::dynamic_pointer_cast<TextView>(firstResponder());
    if (!text) return;
    if ((modifierFlags & EventModifierFlag::command) != 0) {
        // The standard editing shortcuts of the focused text.
        static const std::pair<const char*, const char*> shortcuts[] = {
            {"a", "selectAll:"}, {"c", "copy:"}, {"x", "cut:"}, {"v", "paste:"}};
        for (const auto& [key, selector] : shortcuts)
            if (characters == key) text->doCommandBySelector(selector);
        // Returns even when no shortcut matched, so Command with "b" does not type a "b" into the
        // text.
        return;
    }
    static const std::pair<const char*, const char*> commands[] = {{"\r", "insertNewline:"},
                                                                   {"\x1b", "cancelOperation:"},
                                                                   {"\t", "insertTab:"},
                                                                   {"\x7f", "deleteBackward:"},
                                                                   {FunctionKey::upArrow, "moveUp:"},
                                                                   {FunctionKey::downArrow, "moveDown:"},
                                                                   {FunctionKey::leftArrow, "moveLeft:"},
                                                                   {FunctionKey::rightArrow, "moveRight:"}};
    // The whole string has to match: "\r" alone becomes insertNewline:, while "a\r" matches no
    // entry and is inserted as text.
    for (const auto& [key, selector] : commands) {
        if (characters == key) {
            text->doCommandBySelector(selector);
            return;
        }
    }
    text->insertText(characters);
}

bool Window::performKeyEquivalent(const std::string& characters, std::uint64_t modifierFlags) {
    return contentView_ && offerKeyEquivalent(*contentView_, characters, modifierFlags);
}

std::shared_ptr<BitmapImageRep> Window::displayIntoBitmap() {
    if (!contentView_) return nullptr;
    const Rect bounds = contentView_->bounds();
    auto bitmap = contentView_->bitmapImageRepForCachingDisplayInRect(bounds);
    if (!bitmap) return nullptr;
    {
        // The inner block ends the background's context before the content view draws into the
        // same bitmap, so the views land on top of the fill.
        auto context = BitmapGraphicsContext::create(*bitmap);
        // The background colour is looked up inside the block, while the window's own appearance
        // is the current one.
        Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
            context->setFillColor(*backgroundColor());
            context->fill({{0, 0}, bitmap->size()});
        });
        context->flush();
    }
    contentView_->cacheDisplayInRect(bounds, *bitmap);
    return bitmap;
}

std::shared_ptr<Window> Window::self() { return std::static_pointer_cast<Window>(shared_from_this()); }

// Kept apart from the constructors because setContentView() needs an owning shared pointer. A
// content view that is already set is kept.
void Window::setUp() {
    if (!contentView_) setContentView(std::make_shared<View>(Rect{{0, 0}, frame_.size}));
}

void Window::setFrame(Rect frame) {
    const bool changed = frame != frame_;
    frame_ = frame;
    // The content view is sized before observers hear of the change, and also when the frame is
    // the same. A window at (100, 50) sized 400 by 300 gives it (0, 0, 400, 300).
    if (contentView_) contentView_->setFrame({{0, 0}, frame.size});
    if (changed) WindowObserver::notify([this](WindowObserver& observer) { observer.windowFrameDidChange(*this); });
}

void Window::setFrameOrigin(Point origin) { setFrame({origin, frame_.size}); }

void Window::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    WindowObserver::notify([this](WindowObserver& observer) { observer.windowTitleDidChange(*this); });
}

void Window::setLevel(std::int64_t level) {
    if (level == level_) return;
    level_ = level;
    WindowObserver::notify([this](WindowObserver& observer) { observer.windowLevelDidChange(*this); });
}

void Window::center() {
    auto screen = Screen::mainScreen();
    if (!screen) return;
    const Rect area = screen->visibleFrame();
    // For a visible area 1000 wide starting at x 0 and a window 400 wide, x is 500 - 200 = 300.
    setFrameOrigin({area.midX() - frame_.width() / 2, area.midY() - frame_.height() / 2});
}

void Window::setContentView(const std::shared_ptr<View>& view) {
    // Null is let through, as it removes the present content view.
    if (view && view == contentView_) return;
    if (view) view->leaveWindowOrSuperview();
    if (contentView_) {
        // Comes before the links are cut, so a focused view gives up the focus while it still
        // belongs to the window.
        viewWillLeaveWindow(*contentView_);
        contentView_->setContainerResponder(nullptr);
        contentView_->setWindowRecursively(nullptr);
    }
    contentView_ = view;
    contentLayoutGuide_->setOwningView(view);
    if (view) {
        view->setFrame({{0, 0}, frame_.size});
        view->setContainerResponder(std::static_pointer_cast<Responder>(shared_from_this()));
        view->setWindowRecursively(std::static_pointer_cast<Window>(shared_from_this()));
    }
}

std::shared_ptr<Responder> Window::firstResponder() const {
    if (auto responder = firstResponder_.lock()) return responder;
    return std::const_pointer_cast<Responder>(std::static_pointer_cast<const Responder>(shared_from_this()));
}

// The focus is released before it is offered. If the current responder refuses to resign, nothing
// changes; if the new one refuses, the focus does not go back and the window itself becomes first
// responder. Passing null or the window just clears the focus.
bool Window::makeFirstResponder(const std::shared_ptr<Responder>& responder) {
    auto current = firstResponder_.lock();
    if (current == responder) return true;
    if (current && !current->resignFirstResponder()) return false;
    firstResponder_.reset();
    if (!responder || responder.get() == this) return true;
    if (!responder->acceptsFirstResponder() || !responder->becomeFirstResponder()) return false;
    // becomeFirstResponder() may itself have moved the focus elsewhere in this window; that choice
    // is kept.
    if (firstResponder_.expired()) firstResponder_ = responder;
    return true;
}

std::shared_ptr<View> Window::sendEvent(const Event& event) {
    auto view = deliverEvent(event);
    update();
    return view;
}

std::shared_ptr<View> Window::deliverEvent(const Event& event) {
    if (!contentView_) return nullptr;
    if (event.type() == Event::Type::keyDown) {
        // The view tree sees a key press as a key equivalent before the
        // focused text types it.
        if (!contentView_->performKeyEquivalent(event)) deliverKeyDown(event.characters(), event.modifierFlags());
        // A key press has no view under the pointer to report, so the result is null even when the
        // key was handled.
        return nullptr;
    }
    auto view = contentView_->hitTest(event.locationInWindow());
    if (!view) return nullptr;
    using Type = Event::Type;
    const bool press = event.type() == Type::leftMouseDown || event.type() == Type::rightMouseDown ||
                       event.type() == Type::otherMouseDown;
    // A press in a window that is not key asks to make it key first. The view gets that press only
    // if it accepts the first mouse, yet it is returned either way.
    if (press && !isKeyWindow()) {
        makeKeyWindow();
        if (!view->acceptsFirstMouse(&event)) return view;
    }
    switch (event.type()) {
        case Type::leftMouseDown: view->mouseDown(event); break;
        case Type::leftMouseUp: view->mouseUp(event); break;
        case Type::leftMouseDragged: view->mouseDragged(event); break;
        case Type::rightMouseDown: view->rightMouseDown(event); break;
        case Type::rightMouseUp: view->rightMouseUp(event); break;
        case Type::otherMouseDown: view->otherMouseDown(event); break;
        case Type::mouseMoved: view->mouseMoved(event); break;
        case Type::mouseEntered: view->mouseEntered(event); break;
        case Type::mouseExited: view->mouseExited(event); break;
        case Type::scrollWheel: view->scrollWheel(event); break;
        default: break;
    }
    return view;
}

// One editor is made on first use and then handed out on each later call, so its state carries
// over between the fields that use it.
std::shared_ptr<TextView> Window::fieldEditor() {
    if (!fieldEditor_) {
        fieldEditor_ = std::make_shared<TextView>();
        fieldEditor_->setFieldEditor(true);
    }
    return fieldEditor_;
}

void Window::viewWillLeaveWindow(const View& view) {
    // A view that leaves the window cannot keep the focus, whatever it
    // answers; asking it first lets a field being edited take the typed
    // text, as when the focus moves on.
    auto current = firstResponder_.lock();
    if (auto focused = std::dynamic_pointer_cast<View>(current); focused && focused->isDescendantOf(view)) {
        focused->resignFirstResponder();
        firstResponder_.reset();
    }
}

// The will calls come before the content view is swapped and the did calls after it, and only
// while the window is visible. A null controller leaves a blank view of the window's size.
void Window::setContentViewController(const std::shared_ptr<ViewController>& controller) {
    if (contentViewController_ == controller) return;
    auto old = contentViewController_;
    if (old && visible_) old->viewWillDisappearFromScreen();
    contentViewController_ = controller;
    if (controller && visible_) controller->viewWillAppearOnScreen();
    setContentView(controller ? controller->view() : std::make_shared<View>(Rect{{0, 0}, frame_.size}));
    if (old && visible_) old->viewDidDisappearFromScreen();
    if (controller && visible_) controller->viewDidAppearOnScreen();
}

void Window::orderFront() {
    // Read before the flag is set. Ordering a visible window front again still reaches the
    // application and the observers, but the controller does not hear a second appearance.
    const bool appearing = !visible_;
    if (appearing && contentViewController_) contentViewController_->viewWillAppearOnScreen();
    visible_ = true;
    Application::shared()->windowDidOrderFront(self());
    if (appearing && contentViewController_) contentViewController_->viewDidAppearOnScreen();
    WindowObserver::notify([this](WindowObserver& observer) { observer.windowDidOrderIn(*this); });
}

void Window::orderOut() {
    const bool disappearing = visible_;
    if (disappearing && contentViewController_) contentViewController_->viewWillDisappearFromScreen();
    visible_ = false;
    // The application is told on each call, the observers only when the window was visible.
    Application::shared()->windowDidOrderOut(self());
    if (disappearing && contentViewController_) contentViewController_->viewDidDisappearFromScreen();
    if (disappearing) WindowObserver::notify([this](WindowObserver& observer) { observer.windowDidOrderOut(*this); });
}

void Window::close() {
    // Runs before the closed check, so closing a window that was shown again after an earlier
    // close still hides it. The close notice itself goes out once.
    orderOut();
    if (closed_) return;
    closed_ = true;
    WindowObserver::notify([this](WindowObserver& observer) { observer.windowDidClose(*this); });
}

bool Window::isKeyWindow() const { return Application::shared()->keyWindow().get() == this; }

bool Window::isMainWindow() const { return Application::shared()->mainWindow().get() == this; }

void Window::makeKeyWindow() {
    if (canBecomeKeyWindow()) Application::shared()->setKeyWindow(self());
}

void Window::makeMainWindow() {
    if (canBecomeMainWindow()) Application::shared()->setMainWindow(self());
}

void Window::makeKeyAndOrderFront() {
    orderFront();
    makeKeyWindow();
    makeMainWindow();
}

void Window::addChildWindow(const std::shared_ptr<Window>& child) {
    if (!child || child.get() == this) return;
    // A child has one parent at a time. Adding it again to the same parent moves it to the end of
    // the list.
    if (auto old = child->parentWindow()) old->removeChildWindow(child);
    childWindows_.push_back(child);
    child->parentWindow_ = self();
    // Under a hidden parent the child is only recorded, not shown.
    if (visible_) child->orderFront();
}

void Window::removeChildWindow(const std::shared_ptr<Window>& child) {
    if (!child) return;
    std::erase(childWindows_, child);
    // The link is cleared only when it points here, so passing another window's child leaves that
    // pairing alone.
    if (child->parentWindow_.lock().get() == this) child->parentWindow_.reset();
}

void Window::beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(ModalResponse)> completion) {
    // A window that is already a sheet is ignored, and its new completion is dropped without being
    // called.
    if (!sheet || sheet.get() == this || sheet->isSheet()) return;
    sheet->sheetParent_ = self();
    sheet->sheetCompletion_ = std::move(completion);
    sheets_.push_back(sheet);
    // Only the first sheet comes up at once. With A, B and C begun in turn, A shows while B and C
    // wait in the list.
    if (sheets_.size() == 1) {
        sheet->orderFront();
        sheet->makeKeyWindow();
    }
}

void Window::endSheet(const std::shared_ptr<Window>& sheet, ModalResponse code) {
    auto found = std::find(sheets_.begin(), sheets_.end(), sheet);
    if (found == sheets_.end()) return;
    // The shown sheet is the front one. Ending a waiting sheet drops it from the queue and calls
    // its completion without touching the screen.
    const bool wasShown = found == sheets_.begin();
    sheets_.erase(found);
    sheet->sheetParent_.reset();
    // Taken out of the sheet and called last, when the lists and the keyboard are settled, so the
    // completion may begin the same sheet again.
    auto completion = std::move(sheet->sheetCompletion_);
    sheet->sheetCompletion_ = nullptr;
    if (wasShown) {
        sheet->orderOut();
        // The next queued sheet comes up; otherwise the parent has the keyboard again.
        if (auto next = attachedSheet()) {
            next->orderFront();
            next->makeKeyWindow();
        } else if (visible_) {
            makeKeyWindow();
        }
    }
    if (completion) completion(code);
}

// The window's own appearance wins, then that of the window it is a sheet of, followed upward
// through nested sheets, and last the application's.
AppearancePtr Window::effectiveAppearance() const {
    if (appearance_) return appearance_;
    if (auto parent = sheetParent()) return parent->effectiveAppearance();
    return Application::shared()->effectiveAppearance();
}

}  // namespace platform

namespace platform {

namespace {

// Gathers the enter and exit areas of visible views into a separate list that holds them strongly,
// so a handler may change the view tree while the list is being walked. A hidden view leaves out
// its whole subtree.
void collectTrackingAreas(const std::shared_ptr<View>& view,
                          std::vector<std::pair<std::shared_ptr<View>, TrackingAreaPtr>>& out) {
    if (!view || view->isHidden()) return;
    for (const auto& area : view->trackingAreas())
        if (area->options() & TrackingArea::mouseEnteredAndExited) out.emplace_back(view, area);
    for (const auto& subview : view->subviews()) collectTrackingAreas(subview, out);
}

bool areaContains(const View& view, const TrackingArea& area, Point locationInWindow) {
    // The null view stands for window coordinates, so the point is brought into the view's own
    // space before the test.
    return area.rect().contains(view.convertPointFromView(locationInWindow, nullptr));
}

}  // namespace

// Compares the old and new points against each area: in before and out now is an exit, the reverse
// an entry, and no change sends nothing. All exits go out before the first entry, so moving from
// one area to its neighbour leaves the first before entering the second.
void Window::userMovesPointer(Point locationInWindow) {
    std::vector<std::pair<std::shared_ptr<View>, TrackingAreaPtr>> areas;
    collectTrackingAreas(contentView_, areas);
    const Point previous = mouseLocation_;
    // Stored before the handlers run, so they see the new location; the old one lives on in the
    // local copy.
    mouseLocation_ = locationInWindow;
    for (const auto& [view, area] : areas) {
        if (!areaContains(*view, *area, previous) || areaContains(*view, *area, locationInWindow)) continue;
        if (auto owner = area->owner())
            owner->mouseExited(*Event::enterExitEvent(Event::Type::mouseExited, locationInWindow, area));
    }
    for (const auto& [view, area] : areas) {
        if (areaContains(*view, *area, previous) || !areaContains(*view, *area, locationInWindow)) continue;
        if (auto owner = area->owner())
            owner->mouseEntered(*Event::enterExitEvent(Event::Type::mouseEntered, locationInWindow, area));
    }
}

void Window::postEvent(const std::shared_ptr<Event>& event) {
    // Null is kept out because the search in nextEventMatchingMask() dereferences each entry.
    if (event) pendingEvents_.push_back(event);
}

// Takes the oldest matching event and leaves earlier ones that do not match in place: from a queue
// of a drag and a mouse up, a mask for mouse up removes the second and keeps the first. There is
// no waiting for input, so an empty search is fatal.
std::shared_ptr<Event> Window::nextEventMatchingMask(std::uint64_t mask) {
    auto found = std::find_if(pendingEvents_.begin(), pendingEvents_.end(),
                              [&](const std::shared_ptr<Event>& event) { return event->matchesMask(mask); });
    if (found == pendingEvents_.end())
        fatal("The event loop of window " + std::to_string(windowNumber_) +
              " asked for the user's next event, but no matching event is queued");
    // Copied before the erase, which invalidates the iterator.
    auto event = *found;
    pendingEvents_.erase(found);
    // The pointer is where the event happened.
    mouseLocation_ = event->locationInWindow();
    return event;
}

}  // namespace platform
