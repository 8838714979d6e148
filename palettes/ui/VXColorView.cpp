/*
 * Draws a round colour swatch purely through layer properties. Setters and mouse events store a
 * piece of state, then call refresh() for background and border, or refreshBorder() when the
 * background cannot have changed; an appearance change calls refresh() as well. Both end in the
 * two-argument refreshBorder(), the one place that ranks disabled, selected, hovered and resting
 * looks. The hover state comes from mouse events and from updateTrackingAreas(), which tests the
 * pointer's position anew at each rebuild.
 */
#include <OrvexSDKKit/palettes/ui/VXColorView.h>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

using platform::Color;
using platform::ColorPtr;

namespace {

constexpr double borderWidth = 1.5;
constexpr double shadowLevel = 0.35;
constexpr double hoverAlpha = 0.6;

// Round at any width: the radius follows the width, not the height.
double cornerRadiusFor(platform::Rect bounds) { return (bounds.width() + 0.5) * 0.5; }

}  // namespace

VXColorView::VXColorView(platform::Rect frame) : View(frame) { setUpLayer(); }

VXColorView::VXColorView(platform::ArchiveDecoder& decoder) : View(decoder) { setUpLayer(); }

void VXColorView::setUpLayer() {
    // Comes first, as the next lines use layer() without testing it for null.
    setWantsLayer(true);
    layer()->setBorderWidth(borderWidth);
    // A swatch 20 wide gets (20 + 0.5) * 0.5 = 10.25, slightly more than half its width.
    // setFrameSize() has to repeat this at each new size.
    layer()->setCornerRadius(cornerRadiusFor(bounds()));
    refresh();
}

VXColorView::~VXColorView() {
    if (trackingArea_) removeTrackingArea(trackingArea_);
}

void VXColorView::setColor(ColorPtr color) {
    color_ = std::move(color);
    refresh();
}

void VXColorView::setDarkColor(ColorPtr color) {
    darkColor_ = std::move(color);
    refresh();
}

void VXColorView::setEnableHighlighting(bool value) {
    // Turning this off drops a hover ring at once, although isMouseInside_ keeps its value.
    enableHighlighting_ = value;
    refreshBorder();
}

void VXColorView::setEnableSelectionHighlighting(bool value) {
    enableSelectionHighlighting_ = value;
    refreshBorder();
}

void VXColorView::setIsSelected(bool value) {
    isSelected_ = value;
    refreshBorder();
}

void VXColorView::setIsEnabled(bool value) {
    isEnabled_ = value;
    // Needed besides the call below: updateTrackingAreas() returns before its own border refresh
    // when highlighting is off.
    refreshBorder();
    updateTrackingAreas();
}

void VXColorView::prepareForReuse() {
    isMouseInside_ = false;
    isSelected_ = false;
    refreshBorder();
}

bool VXColorView::isDark() const {
    auto appearance = effectiveAppearance();
    // Without an appearance the swatch counts as light.
    return appearance && vx_isDark(*appearance);
}

ColorPtr VXColorView::shownColor() const { return shownColor(isDark()); }

const ColorPtr& VXColorView::shownColor(bool dark) const { return dark && darkColor_ ? darkColor_ : color_; }

// The shadow of a colour of fixed components is the same at every refresh,
// and a swatch is refreshed several times as a list sets it up and each time
// it enters a window: it is kept for as long as that colour is shown. A
// dynamic colour's shadow follows the drawing appearance, so it is made anew.
const ColorPtr& VXColorView::shadowOf(const ColorPtr& shown) {
    if (shown && shown == shadowSource_) return shadow_;
    auto shadow = shown ? shown->shadowWithLevel(shadowLevel) : nullptr;
    // When no shadow can be made, the colour itself serves as the border; a null colour gives a
    // null border.
    shadow_ = shadow ? std::move(shadow) : shown;
    // Left null for a colour of another type, so the test at the top fails next time and the
    // shadow is made again.
    shadowSource_ = shown && shown->type() == Color::Type::componentBased ? shown : nullptr;
    return shadow_;
}

void VXColorView::refresh() {
    auto layer = this->layer();
    if (!layer) return;
    const bool dark = isDark();
    layer->setBackgroundColor(shownColor(dark));
    refreshBorder(*layer, dark);
}

void VXColorView::refreshBorder() {
    if (auto layer = this->layer()) refreshBorder(*layer, isDark());
}

// The first matching case wins. A selected swatch without selection highlighting, but hovered with
// highlighting on, falls through to the hover ring: white or black at 0.6 alpha.
void VXColorView::refreshBorder(platform::Layer& layer, bool dark) {
    const ColorPtr contrast = dark ? Color::white() : Color::black();
    if (!isEnabled_) {
        // The border width is set once in setUpLayer(), so hiding the border means a clear colour,
        // not a zero width.
        layer.setBorderColor(Color::clear());
    } else if (isSelected_ && enableSelectionHighlighting_) {
        layer.setBorderColor(contrast);
    } else if (isMouseInside_ && enableHighlighting_) {
        layer.setBorderColor(contrast->withAlphaComponent(hoverAlpha));
    } else {
        layer.setBorderColor(shadowOf(shownColor(dark)));
    }
    setNeedsDisplay(true);
}

void VXColorView::setFrameSize(platform::Size size) {
    // The base class goes first, so that bounds() below already has the new size.
    View::setFrameSize(size);
    if (auto layer = this->layer()) layer->setCornerRadius(cornerRadiusFor(bounds()));
}

void VXColorView::updateTrackingAreas() {
    View::updateTrackingAreas();
    // The old area covers the old bounds and must go before a new one is made; with highlighting
    // off, none replaces it.
    if (trackingArea_) removeTrackingArea(trackingArea_);
    trackingArea_.reset();
    if (!enableHighlighting_) return;
    using Area = platform::TrackingArea;
    trackingArea_ = std::make_shared<Area>(
        bounds(), Area::mouseEnteredAndExited | Area::mouseMoved | Area::activeInKeyWindow | Area::activeAlways,
        std::static_pointer_cast<platform::Responder>(shared_from_this()));
    // Without a window the pointer counts as at the window origin.
    platform::Point pointer{};
    if (auto window = this->window()) pointer = window->mouseLocationOutsideOfEventStream();
    // Worked out here because the bounds may have moved under a pointer that rests, with no mouse
    // event to tell of it.
    isMouseInside_ = bounds().contains(convertPointFromView(pointer, nullptr));
    refreshBorder();
    addTrackingArea(trackingArea_);
}

void VXColorView::viewDidChangeEffectiveAppearance() { refresh(); }

void VXColorView::mouseEntered(const platform::Event&) {
    isMouseInside_ = true;
    refreshBorder();
}

void VXColorView::mouseExited(const platform::Event&) {
    isMouseInside_ = false;
    refreshBorder();
}
