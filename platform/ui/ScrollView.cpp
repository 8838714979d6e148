/*
 * Scrolling works by moving the bounds origin of a clip view over its document view, whose frame
 * stays put. ScrollView creates the clip view in setUp, and both scrolling methods pass through
 * constrainedOrigin to stay within the document.
 */
#include <OrvexSDKKit/platform/ui/ScrollView.h>

#include <algorithm>

namespace platform {

void ClipView::setDocumentView(const std::shared_ptr<View>& view) {
    if (auto old = documentView()) old->removeFromSuperview();
    documentView_ = view;
    if (view) {
        addSubview(view);
        view->setFrameOrigin({0, 0});
    }
    // Returns to the top of the coordinate range, so a new document does not inherit the old
    // scroll position.
    setBounds({{0, 0}, bounds().size});
}

// Follows the document, so both measure y in the same direction.
bool ClipView::isFlipped() const {
    auto document = documentView();
    return document && document->isFlipped();
}

Point ClipView::constrainedOrigin(Point origin) const {
    Size document = documentView() ? documentView()->frame().size : Size{};
    Size visible = bounds().size;
    // With a document 300 wide and 100 visible, x stays within 0 to 200. The inner max keeps the
    // upper limit at 0 for a smaller document, since clamp needs limits in order.
    origin.x = std::clamp(origin.x, 0.0, std::max(0.0, document.width - visible.width));
    origin.y = std::clamp(origin.y, 0.0, std::max(0.0, document.height - visible.height));
    return origin;
}

void ClipView::scrollToPoint(Point point) { setBounds({constrainedOrigin(point), bounds().size}); }

bool ClipView::scrollRectToVisible(Rect rect) {
    const Rect visible = bounds();
    // Moves as little as needed on one axis. With 0 to 100 visible, a span from 150 to 170 gives
    // 70, which puts its end at the edge. A span too long to fit is aligned at its start.
    auto axis = [](double start, double length, double visibleStart, double visibleLength) {
        if (length >= visibleLength || start < visibleStart) return start;
        if (start + length > visibleStart + visibleLength) return start + length - visibleLength;
        return visibleStart;
    };
    Point origin{axis(rect.minX(), rect.width(), visible.minX(), visible.width()),
                 axis(rect.minY(), rect.height(), visible.minY(), visible.height())};
    origin = constrainedOrigin(origin);
    // False means nothing moved, either because the rect already shows or because the document's
    // limits prevent it.
    if (origin == visible.origin) return false;
    setBounds({origin, visible.size});
    return true;
}

void ScrollView::setUp() {
    contentView_ = std::make_shared<ClipView>(Rect{{0, 0}, bounds().size});
    contentView_->setAutoresizingMask(widthSizable | heightSizable);
    addSubview(contentView_);
}

}  // namespace platform
