/*
 * Turns pointer moves and four keys into selection changes and calls on the input delegate. Both
 * handlers look up the weakly held delegate for each event, so once it is cleared or gone the
 * events take the base outline's path again.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensOutlineView.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>

namespace {

// Compared with event.keyCode() alone; modifier keys are not looked at, so Shift with Return
// counts as Return.
enum KeyCode : std::uint16_t { returnKey = 36, escapeKey = 53, downArrowKey = 125, upArrowKey = 126 };

}  // namespace

void VXReplacementTokensOutlineView::updateTrackingAreas() {
    // The area is built from the bounds of the moment, so the former one must go first, or
    // outdated areas would pile up.
    if (trackingArea_) removeTrackingArea(trackingArea_);
    trackingArea_ = std::make_shared<platform::TrackingArea>(
        bounds(), platform::TrackingArea::mouseMoved | platform::TrackingArea::activeInKeyWindow,
        std::static_pointer_cast<platform::Responder>(shared_from_this()));
    addTrackingArea(trackingArea_);
}

void VXReplacementTokensOutlineView::mouseMoved(const platform::Event& event) {
    // The null view stands for the window, whose coordinates the event carries.
    const auto row = rowAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    auto token = std::dynamic_pointer_cast<VXReplacementToken>(itemAtRow(row));
    if (token && !token->isSeparator() && inputDelegate()) {
        setSelectedRow(row);
        return;
    }
    platform::OutlineView::mouseMoved(event);
}

bool VXReplacementTokensOutlineView::performKeyEquivalent(const platform::Event& event) {
    auto delegate = inputDelegate();
    if (!delegate || !event.isKeyboardEvent()) return platform::OutlineView::performKeyEquivalent(event);
    // Returning true marks the key as handled, even where the delegate finds nothing to select or
    // activate.
    switch (event.keyCode()) {
        case returnKey: delegate->activateSelectedToken(); return true;
        case escapeKey: delegate->closePicker(); return true;
        case upArrowKey: delegate->selectPreviousToken(); return true;
        case downArrowKey: delegate->selectNextToken(); return true;
        default: return platform::OutlineView::performKeyEquivalent(event);
    }
}
