/*
 * Builds the colour swatch inside a button and keeps its look in step with the button's state. The
 * set-up creates the swatch once, and each setter that changes the enabled state, the border or
 * the disabled alpha then ends in updateSwatchState(), which works out the whole look anew.
 */
#include <OrvexSDKKit/palettes/ui/VXColorButton.h>

namespace {
constexpr double swatchInset = 4;
constexpr unsigned followsButton = platform::View::widthSizable | platform::View::heightSizable |
                                   platform::View::minXMargin | platform::View::maxXMargin |
                                   platform::View::minYMargin | platform::View::maxYMargin;
}  // namespace

VXColorButton::VXColorButton(platform::Rect frame) : Button(frame) {}

void VXColorButton::setUp() {
    Button::setUp();
    commonAfterInit();
}

void VXColorButton::commonAfterInit() {
    // The flag is set only at the end, so an override that tests it before calling the base still
    // sees false on the first run.
    if (commonAfterInitDone_) return;
    colorView_ = std::make_shared<VXColorView>(bounds().insetBy(swatchInset, swatchInset));
    colorView_->setAutoresizingMask(followsButton);
    colorView_->setColor(platform::Color::systemRed());
    addSubview(colorView_);
    updateSwatchState();
    commonAfterInitDone_ = true;
}

void VXColorButton::setAlphaValueWhenDisabled(double alpha) {
    alphaValueWhenDisabled_ = alpha;
    updateSwatchState();
}

void VXColorButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    updateSwatchState();
}

void VXColorButton::setBordered(bool bordered) {
    Button::setBordered(bordered);
    updateSwatchState();
}

void VXColorButton::updateSwatchState() {
    // A setter may run before the set-up has made the swatch. Nothing is lost, because
    // commonAfterInit() calls this again once the swatch exists.
    if (!colorView_) return;
    const bool highlight = isEnabled() && !isBordered();
    colorView_->setEnableHighlighting(highlight);
    colorView_->setEnableSelectionHighlighting(highlight);
    colorView_->setIsEnabled(isEnabled());
    colorView_->updateTrackingAreas();
    colorView_->setAlphaValue(isEnabled() ? 1.0 : alphaValueWhenDisabled());
}
