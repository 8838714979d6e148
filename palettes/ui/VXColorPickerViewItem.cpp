/*
 * Shows a colour swatch as a list item and marks the selected one with a border on its layer.
 * viewDidLoad calls configureFirstTime once, which fixes the shape, the border width and the way
 * the swatch reacts. After that selection changes just the border colour and the swatch's state,
 * and prepareForReuse makes the border clear again.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

using platform::Color;

void VXColorPickerViewItem::didDecode(platform::ArchiveDecoder& decoder) {
    CollectionViewItem::didDecode(decoder);
    if (auto swatch = decoder.decodeObjectIfPresent<VXColorView>("colorView")) setColorView(swatch);
}

void VXColorPickerViewItem::viewDidLoad() {
    CollectionViewItem::viewDidLoad();
    if (didLoad_) return;
    didLoad_ = true;
    configureFirstTime();
}

void VXColorPickerViewItem::configureFirstTime() {
    auto view = this->view();
    view->setWantsLayer(true);
    // For a view 30 wide the radius is 15.25, slightly more than half, which makes a square item
    // round.
    view->layer()->setCornerRadius((view->bounds().width() + 0.5) * 0.5);
    view->layer()->setBorderWidth(2.5);
    // The border is present from the start but clear, so selecting an item only has to change its
    // colour.
    view->layer()->setBorderColor(Color::clear());
    if (auto swatch = colorView()) {
        swatch->setEnableHighlighting(true);
        swatch->setEnableSelectionHighlighting(false);
    }
}

void VXColorPickerLabeledViewItem::configureFirstTime() {
    auto view = this->view();
    view->setWantsLayer(true);
    view->layer()->setCornerRadius(view->bounds().height() * 0.5);
    view->layer()->setBorderWidth(1.5);
    view->layer()->setBorderColor(Color::clear());
    if (auto swatch = colorView()) {
        swatch->setEnableHighlighting(false);
        swatch->setEnableSelectionHighlighting(true);
    }
}

void VXColorPickerViewItem::setSelected(bool selected) {
    CollectionViewItem::setSelected(selected);
    if (auto swatch = colorView()) swatch->setIsSelected(selected);
    // Selection can arrive before the view is loaded. The swatch has been told by then, but there
    // is no border to colour yet.
    if (!isViewLoaded() || !view()->layer()) return;
    auto appearance = view()->effectiveAppearance();
    const bool dark = appearance && vx_isDark(*appearance);
    view()->layer()->setBorderColor(selected ? (dark ? Color::white() : Color::black()) : Color::clear());
    view()->setNeedsDisplay(true);
}

void VXColorPickerViewItem::setHighlightState(HighlightState state) {
    CollectionViewItem::setHighlightState(state);
    // The isSelected() part keeps a selected swatch marked when the highlight state ends.
    if (auto swatch = colorView()) swatch->setIsSelected(state == HighlightState::forSelection || isSelected());
}

void VXColorPickerViewItem::prepareForReuse() {
    if (auto swatch = colorView()) swatch->prepareForReuse();
    if (isViewLoaded() && view()->layer()) view()->layer()->setBorderColor(Color::clear());
    CollectionViewItem::prepareForReuse();
}
