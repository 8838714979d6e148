/*
 * Draws a progress bar or a wheel of spokes from a handful of flags. Starting and stopping flip
 * one flag and ask for a redraw, and draw reads the flags afresh each time.
 */
#include <OrvexSDKKit/platform/ui/controls/ProgressIndicator.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

namespace platform {

ProgressIndicator::ProgressIndicator(ArchiveDecoder& decoder) : View(decoder) {
    // Each value_or falls back to the member's initial value from the header, so an archive
    // without "style" leaves a bar.
    style_ = decoder.decodeEnumIfPresent("style", Style::spinning).value_or(style_);
    indeterminate_ = decoder.decodeIfPresent<bool>("indeterminate").value_or(indeterminate_);
    displayedWhenStopped_ = decoder.decodeIfPresent<bool>("displayedWhenStopped").value_or(displayedWhenStopped_);
}

void ProgressIndicator::startAnimation(const std::shared_ptr<Object>&) {
    animating_ = true;
    setNeedsDisplay(true);
}

void ProgressIndicator::stopAnimation(const std::shared_ptr<Object>&) {
    animating_ = false;
    setNeedsDisplay(true);
}

void ProgressIndicator::draw(Rect, GraphicsContext&) {
    if (!animating_ && !displayedWhenStopped_) return;
    const Rect box = bounds();
    if (style_ == Style::bar) {
        // A corner radius of half the height turns both ends into half circles.
        drawing::fillPath(BezierPath::roundedRect(box, box.height() / 2, box.height() / 2), *Color::control());
        return;
    }
    // Twelve spokes around the centre, fading round the wheel.
    const double radius = std::min(box.width(), box.height()) / 2;
    const Point centre{box.midX(), box.midY()};
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Steps of 30 degrees: spoke 3 stands at 90 degrees and spoke 11 at 330, closing the wheel
        // without overlap.
        const double angle = spoke * std::numbers::pi / 6;
        BezierPath path;
        path.moveTo({centre.x + std::cos(angle) * radius * 0.45, centre.y + std::sin(angle) * radius * 0.45});
        path.lineTo({centre.x + std::cos(angle) * radius * 0.9, centre.y + std::sin(angle) * radius * 0.9});
        // Opacity runs from 0.25 at spoke 0 to 1 at spoke 11, hence the division by 11.
        drawing::strokePath(path, *Color::gray()->withAlphaComponent(0.25 + 0.75 * spoke / 11.0),
                            std::max(1.0, radius / 6));
    }
}

}  // namespace platform
