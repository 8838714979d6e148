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
    setWantsLayer(true);
    layer()->setBorderWidth(borderWidth);
    layer()->setCornerRadius(cornerRadiusFor(bounds()));
    refreshBackground();
    refreshBorder();
}

VXColorView::~VXColorView() {
    if (trackingArea_) removeTrackingArea(trackingArea_);
}

void VXColorView::setColor(ColorPtr color) {
    color_ = std::move(color);
    refreshBackground();
    refreshBorder();
}

void VXColorView::setDarkColor(ColorPtr color) {
    darkColor_ = std::move(color);
    refreshBackground();
    refreshBorder();
}

void VXColorView::setEnableHighlighting(bool value) {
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
    return appearance && vx_isDark(*appearance);
}

ColorPtr VXColorView::shownColor() const { return isDark() && darkColor_ ? darkColor_ : color_; }

void VXColorView::refreshBackground() {
    if (auto layer = this->layer()) layer->setBackgroundColor(shownColor());
}

void VXColorView::refreshBorder() {
    auto layer = this->layer();
    if (!layer) return;
    const ColorPtr contrast = isDark() ? Color::white() : Color::black();
    if (!isEnabled_) {
        layer->setBorderColor(Color::clear());
    } else if (isSelected_ && enableSelectionHighlighting_) {
        layer->setBorderColor(contrast);
    } else if (isMouseInside_ && enableHighlighting_) {
        layer->setBorderColor(contrast->withAlphaComponent(hoverAlpha));
    } else {
        auto shown = shownColor();
        auto shadow = shown ? shown->shadowWithLevel(shadowLevel) : nullptr;
        layer->setBorderColor(shadow ? shadow : shown);
    }
    setNeedsDisplay(true);
}

void VXColorView::setFrameSize(platform::Size size) {
    View::setFrameSize(size);
    if (auto layer = this->layer()) layer->setCornerRadius(cornerRadiusFor(bounds()));
}

void VXColorView::updateTrackingAreas() {
    View::updateTrackingAreas();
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
    isMouseInside_ = bounds().contains(convertPointFromView(pointer, nullptr));
    refreshBorder();
    addTrackingArea(trackingArea_);
}

void VXColorView::viewDidChangeEffectiveAppearance() {
    refreshBackground();
    refreshBorder();
}

void VXColorView::mouseEntered(const platform::Event&) {
    isMouseInside_ = true;
    refreshBorder();
}

void VXColorView::mouseExited(const platform::Event&) {
    isMouseInside_ = false;
    refreshBorder();
}
