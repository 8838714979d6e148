/*
 * Ties a window to its content view and tracks which responder has the focus. The content view
 * fills the frame, has the window as its next responder and passes the window pointer down its
 * tree. The focus is a weak reference, and an empty one stands for the window itself.
 */
#include "platform/ui/Window.h"

namespace platform {

// Needs the window to be owned by a shared_ptr already, since setContentView calls
// shared_from_this.
void Window::setUp() {
    if (!contentView_) setContentView(std::make_shared<View>(Rect{{0, 0}, frame_.size}));
}

void Window::setFrame(Rect frame) {
    frame_ = frame;
    if (contentView_) contentView_->setFrame({{0, 0}, frame.size});
}

void Window::setContentView(const std::shared_ptr<View>& view) {
    if (contentView_) {
        viewWillLeaveWindow(*contentView_);
        contentView_->setNextResponder(nullptr);
        contentView_->setWindowRecursively(nullptr);
    }
    contentView_ = view;
    if (view) {
        view->setFrame({{0, 0}, frame_.size});
        view->setNextResponder(std::static_pointer_cast<Responder>(shared_from_this()));
        view->setWindowRecursively(std::static_pointer_cast<Window>(shared_from_this()));
    }
}

std::shared_ptr<Responder> Window::firstResponder() const {
    if (auto responder = firstResponder_.lock()) return responder;
    return std::const_pointer_cast<Responder>(std::static_pointer_cast<const Responder>(shared_from_this()));
}

bool Window::makeFirstResponder(const std::shared_ptr<Responder>& responder) {
    auto current = firstResponder_.lock();
    if (current == responder) return true;
    if (current && !current->resignFirstResponder()) return false;
    // Cleared before the new responder is asked: a nested call then does not ask the old one to
    // resign again, and a responder that does not accept leaves the focus with the window, not the
    // old responder.
    firstResponder_.reset();
    if (!responder || responder.get() == this) return true;
    if (!responder->acceptsFirstResponder() || !responder->becomeFirstResponder()) return false;
    firstResponder_ = responder;
    return true;
}

void Window::viewWillLeaveWindow(const View& view) {
    // A view that leaves the window cannot keep the focus.
    auto current = firstResponder_.lock();
    if (auto focused = std::dynamic_pointer_cast<View>(current); focused && focused->isDescendantOf(view)) {
        // Dropped without calling resignFirstResponder, so the view gets no say.
        firstResponder_.reset();
    }
}

}  // namespace platform
