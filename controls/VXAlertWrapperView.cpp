/*
 * Styles the view's layer once in the constructor, then recomputes only the background when the
 * appearance or the superview changes.
 */
#include <OrvexSDKKit/controls/VXAlertWrapperView.h>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

VXAlertWrapperView::VXAlertWrapperView(platform::Rect frame) : View(frame) {
    // Must come before layer() is read, since the styling and every later updateBackground() call
    // use that layer without creating one.
    setWantsLayer(true);
    auto layer = this->layer();
    if (!layer) platform::fatal("VXAlertWrapperView has no layer although wantsLayer = true was set");
    layer->setCornerRadius(7);
    layer->setBorderWidth(1);
    layer->setBorderColor(platform::Color::separator());
    layer->setShadowOffset({0, -7});
    layer->setShadowColor(platform::Color::black());
    layer->setShadowOpacity(0.3);
    layer->setShadowRadius(15);
    updateBackground();
}

void VXAlertWrapperView::viewDidChangeEffectiveAppearance() { updateBackground(); }

// A view without an appearance of its own takes its superview's, so a move can change the resolved
// colour.
void VXAlertWrapperView::viewDidMoveToSuperview() { updateBackground(); }

void VXAlertWrapperView::updateBackground() {
    // A layer keeps a fixed colour, so the dynamic one is resolved here.
    if (auto appearance = effectiveAppearance())
        layer()->setBackgroundColor(platform::Color::windowBackground()->resolved(*appearance));
}
