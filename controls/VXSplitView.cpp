/*
 * Draws split view dividers in a colour chosen anew at each drawing from the application's active
 * state. The setters store a colour and ask for a redraw; dividerColor() picks between it and the
 * appearance's colour, and drawDividerInRect() fills with the result.
 */
#include <OrvexSDKKit/controls/VXSplitView.h>

#include <OrvexSDKKit/extensions/ViewExtensions.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

using platform::Color;
using platform::ColorPtr;

void VXSplitView::setCustomActiveLineColor(ColorPtr color) {
    // A null colour is allowed and brings back the appearance's line colour.
    customActiveLineColor_ = std::move(color);
    setNeedsDisplay(true);
}

void VXSplitView::setCustomInactiveLineColor(ColorPtr color) {
    customInactiveLineColor_ = std::move(color);
    setNeedsDisplay(true);
}

ColorPtr VXSplitView::dividerColor() const {
    // Reached when a subclass answers a thickness of zero or less.
    if (!(dividerThickness() > 0)) return Color::clear();
    // The line colours are asked of the view, which may answer them itself.
    auto& self = const_cast<VXSplitView&>(*this);
    if (platform::Application::shared()->isActive())
        return customActiveLineColor_ ? customActiveLineColor_ : vx_activeLineColor(self);
    return customInactiveLineColor_ ? customInactiveLineColor_ : vx_inactiveLineColor(self);
}

void VXSplitView::drawDividerInRect(platform::Rect rect) {
    auto color = dividerColor();
    if (!color || platform::colorsEqual(color, Color::clear())) return;
    const double thickness = dividerThickness();
    // Only the side across the divider is replaced: a vertical divider given 5 by 300 fills 1 by
    // 300.
    platform::Rect strip{rect.origin, isVertical() ? platform::Size{thickness, rect.height()}
                                                   : platform::Size{rect.width(), thickness}};
    if (strip.width() > 0 && strip.height() > 0) platform::drawing::fillRect(strip, *color);
}
