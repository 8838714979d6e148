/*
 * Keeps a row of segments and at most one selected index, and draws them as equal boxes across the
 * bounds. A click goes through userClicksSegment, which updates the selection through
 * setSelectedSegment and then sends the action.
 */
#include <OrvexSDKKit/platform/ui/controls/SegmentedControl.h>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform {

namespace {
constexpr double segmentWidth = 32;
constexpr double controlHeight = 22;
}  // namespace

std::shared_ptr<SegmentedControl> SegmentedControl::withImages(const std::vector<ImagePtr>& images, TrackingMode mode,
                                                               const std::shared_ptr<Object>& target, Selector action) {
    auto control = std::make_shared<SegmentedControl>();
    for (const auto& image : images) control->addSegment({image, {}, {}, 0});
    control->setTrackingMode(mode);
    control->setTarget(target);
    control->setAction(std::move(action));
    // The natural size depends on the segment count, so it is taken after the segments are added:
    // three images give 96 by 22.
    control->setFrameSize(control->intrinsicContentSize());
    return control;
}

void SegmentedControl::addSegment(Segment segment) {
    segments_.push_back(std::move(segment));
    setNeedsDisplay(true);
}

void SegmentedControl::setSelectedSegment(std::int64_t index) {
    // With three segments, 0 to 2 are kept, while 3 or -5 becomes -1, so a stored index fits the
    // row.
    selected_ = index >= 0 && index < segmentCount() ? index : -1;
    setNeedsDisplay(true);
}

void SegmentedControl::setToolTip(std::string toolTip, std::int64_t segment) {
    if (segment >= 0 && segment < segmentCount()) segments_[std::size_t(segment)].toolTip = std::move(toolTip);
}

void SegmentedControl::setAlignment(std::int64_t alignment, std::int64_t segment) {
    if (segment >= 0 && segment < segmentCount()) segments_[std::size_t(segment)].alignment = alignment;
}

void SegmentedControl::userClicksSegment(std::int64_t index) {
    if (!isEnabled() || index < 0 || index >= segmentCount()) return;
    // The selection changes before the action is sent, so the handler reads the new index.
    // Momentary mode sends the action and leaves the selection alone.
    if (mode_ != TrackingMode::momentary) setSelectedSegment(index);
    sendAction();
}

Size SegmentedControl::intrinsicContentSize() const { return {segmentWidth * double(segmentCount()), controlHeight}; }

void SegmentedControl::draw(Rect, GraphicsContext& context) {
    if (segments_.empty()) return;
    // The real bounds are shared out, not the natural 32 a segment: a width of 120 with three
    // segments gives 40 each. The empty case has returned already, so the divisor is not zero.
    const double width = bounds().width() / double(segments_.size());
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        const Rect segment{bounds().minX() + width * double(index), bounds().minY(), width, bounds().height()};
        const auto& fill = std::int64_t(index) == selected_ ? Color::controlAccent() : Color::control();
        // The fill is skipped when the context does not accept the colour; the outline below makes
        // the same check.
        if (context.setFillColor(*fill)) context.fill(BezierPath::roundedRect(segment.insetBy(1, 1), 4, 4));
        if (context.setStrokeColor(*Color::separator()))
            context.stroke(BezierPath::roundedRect(segment.insetBy(1, 1), 4, 4), 1);
    }
}

}  // namespace platform
