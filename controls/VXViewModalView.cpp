/*
 * Builds and lays out an overlay as three nested views: the veil fills the overlay, the wrapper
 * sits on the veil, and the content fills the wrapper. The content and its sizes must be set
 * before setUp() builds the tree; the alert overlay therefore fetches its content first and then
 * calls the base setUp(). From then on one centring rule places wrapper and content, run at the
 * end of setUp(), on each layout pass and on each size change.
 */
#include <OrvexSDKKit/controls/VXViewModalView.h>

#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/controls/VXAlertDimmingViewBigSur.h>
#include <OrvexSDKKit/controls/VXAlertWrapperView.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

constexpr unsigned allSixFlags = platform::View::minXMargin | platform::View::widthSizable |
                                 platform::View::maxXMargin | platform::View::minYMargin |
                                 platform::View::heightSizable | platform::View::maxYMargin;

// One axis of the centring rule: the room inside the margins, the frame's
// extent in it and its origin, rounded half away from zero.
std::pair<double, double> centredSpan(double extent, double preferred, double minimum) {
    // The 40 is both margins together, and the room caps even the minimum size. An extent of 500
    // with preferred 301 and minimum 200 gives size 301 and origin 100 (99.5 rounded); an extent
    // of 300 with preferred 400 gives size 260 and origin 20.
    const double room = std::max(extent - 40, 0.0);
    const double size = std::min(room, std::max(preferred, minimum));
    return {std::round((extent - size) / 2), size};
}

}  // namespace

VXViewModalView::VXViewModalView(std::shared_ptr<platform::View> contentView, platform::Size minimumContentSize,
                                 const std::shared_ptr<platform::View>& parentView)
    : VXViewModalView(parentView) {
    setContent(std::move(contentView), minimumContentSize);
}

VXViewModalView::VXViewModalView(const std::shared_ptr<platform::View>& parentView)
    : View(parentView ? parentView->bounds() : platform::Rect{}), parentView_(parentView) {
    setAutoresizingMask(allSixFlags);
}

void VXViewModalView::setContent(std::shared_ptr<platform::View> contentView, platform::Size minimumContentSize) {
    contentView_ = std::move(contentView);
    // The size is taken now because the centring rule later overwrites the content's frame; read
    // after that, a shrunken size would pass for the preferred one.
    preferredContentSize_ = contentView_ ? contentView_->frame().size : platform::Size{};
    minimumContentSize_ = minimumContentSize;
}

void VXViewModalView::setUp() {
    contentWrapperView_ = std::make_shared<VXAlertWrapperView>(platform::Rect{});
    if (contentView_) {
        contentView_->setFrameOrigin({0, 0});
        contentView_->setAutoresizingMask(widthSizable | heightSizable);
        contentWrapperView_->addSubview(contentView_);
    }
    dimmingView_ = std::make_shared<VXAlertDimmingViewBigSur>(bounds());
    dimmingView_->setAutoresizingMask(allSixFlags);
    // The covered view is held weakly, so it may be gone by now; the veil then gets no appearance
    // from it.
    if (auto parent = parentView_.lock()) dimmingView_->setAppearance(parent->effectiveAppearance());
    addSubview(dimmingView_);
    dimmingView_->addSubview(contentWrapperView_);
    applyCentringRule();
}

void VXViewModalView::layout() {
    View::layout();
    applyCentringRule();
}

void VXViewModalView::setFrameSize(platform::Size size) {
    View::setFrameSize(size);
    applyCentringRule();
}

void VXViewModalView::cancelOperation(const std::shared_ptr<platform::Object>&) {
    platform::Application::shared()->beep();
}

void VXViewModalView::applyCentringRule() {
    // Before setUp() there is no wrapper, so a size change that comes early passes through
    // harmlessly.
    if (!contentWrapperView_) return;
    const auto extent = bounds().size;
    const auto [x, width] = centredSpan(extent.width, preferredContentSize_.width, minimumContentSize_.width);
    const auto [y, height] = centredSpan(extent.height, preferredContentSize_.height, minimumContentSize_.height);
    // The veil has the overlay's bounds, so an origin worked out in the overlay's coordinates also
    // fits the wrapper inside the veil.
    contentWrapperView_->setFrame({x, y, width, height});
    if (contentView_) contentView_->setFrame(contentWrapperView_->bounds());
}

VXViewModalAlertView::VXViewModalAlertView(std::shared_ptr<platform::Alert> alert,
                                           const std::shared_ptr<platform::View>& parentView)
    : VXViewModalView(parentView), alert_(std::move(alert)) {
    if (!alert_) platform::fatal("VXViewModalAlertView needs an alert");
}

void VXViewModalAlertView::setUp() {
    alert_->layout();
    auto content = alert_->window()->contentView();
    if (!content) platform::fatal("Failed to get contentView of NSAlert");
    // The minimum of 0 by 0 leaves the laid-out size of the alert's content as the only wish; the
    // room can still shrink it.
    setContent(content, {0, 0});
    VXViewModalView::setUp();
}
