/*
 * Connects the window's view model to a declarative tree by passing drawing, typing and clicks to
 * a shared ViewHost, and takes its intrinsic size from that host.
 */
#include <OrvexSDKKit/platform/declarative/HostingView.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>

namespace platform::declarative {

HostingView::HostingView(std::shared_ptr<ViewHost> host) : host_(std::move(host)) {}

Size HostingView::intrinsicContentSize() const { return host_->size(); }

void HostingView::draw(Rect, GraphicsContext& context) { host_->draw(context); }

bool HostingView::interpretKeyPress(const std::string& characters, std::uint64_t modifierFlags) {
    // Command-key combinations are menu shortcuts, not typing.
    if ((modifierFlags & EventModifierFlag::command) != 0) return false;
    return host_->key(characters);
}

void HostingView::mouseDown(const Event& event) {
    // Events carry window positions, so the point is converted before the host gets it.
    Point local = convertPointFromView(event.locationInWindow(), nullptr);
    host_->clickAt(local);
}

}  // namespace platform::declarative
