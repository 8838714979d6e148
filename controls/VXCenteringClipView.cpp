/*
 * Corrects the platform's scroll bounds so that a small document sits centred.
 */
#include <OrvexSDKKit/controls/VXCenteringClipView.h>

platform::Rect VXCenteringClipView::constrainBoundsRect(platform::Rect proposedBounds) const {
    platform::Rect rect = ClipView::constrainBoundsRect(proposedBounds);
    auto document = documentView();
    if (!document) return rect;
    const platform::Size size = document->frame().size;
    // With 500 visible and a document 300 wide, the origin becomes (300 - 500) / 2 = -100.
    if (rect.width() > size.width) rect.origin.x = (size.width - rect.width()) / 2;
    if (rect.height() > size.height) rect.origin.y = (size.height - rect.height()) / 2;
    return rect;
}
