/*
 * Scrolls a document by moving the bounds origin of the clip view that contains it. Scrolling,
 * resizing and changing the document pass the new bounds through constrainBoundsRect, so an
 * override there governs these paths. The scroll view owns the clip view, forwards document and
 * background calls to it, and paints its scroller knobs over the subviews from the visible part.
 * It needs a clip view before those calls, which setUp provides.
 */
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

namespace platform {

void ClipView::setDocumentView(const std::shared_ptr<View>& view) {
    // The old document leaves the view tree before the weak reference is replaced, as afterwards
    // it could no longer be found here.
    if (auto old = documentView()) old->removeFromSuperview();
    documentView_ = view;
    if (view) {
        addSubview(view);
        view->setFrameOrigin({0, 0});
    }
    // Proposes the origin again, so a new document starts unscrolled unless an override moves it.
    setBounds(constrainBoundsRect({{0, 0}, bounds().size}));
}

bool ClipView::isFlipped() const {
    auto document = documentView();
    return document && document->isFlipped();
}

Rect ClipView::constrainBoundsRect(Rect proposed) const {
    Size document = documentView() ? documentView()->frame().size : Size{};
    // The inner max keeps the upper limit from falling below 0, which std::clamp requires. A
    // document 500 wide in a view 200 wide allows 0 to 300; one 150 wide allows only 0.
    proposed.origin.x = std::clamp(proposed.origin.x, 0.0, std::max(0.0, document.width - proposed.width()));
    proposed.origin.y = std::clamp(proposed.origin.y, 0.0, std::max(0.0, document.height - proposed.height()));
    return proposed;
}

void ClipView::scrollToPoint(Point point) { setBounds(constrainBoundsRect({point, bounds().size})); }

bool ClipView::scrollRectToVisible(Rect rect) {
    const Rect visible = bounds();
    // Works out one axis. With 100 to 300 visible, a span from 350 to 400 gives 400 - 200 = 200, a
    // span starting at 40 gives 40, and one already inside gives 100, no move.
    auto axis = [](double start, double length, double visibleStart, double visibleLength) {
        if (length >= visibleLength || start < visibleStart) return start;
        if (start + length > visibleStart + visibleLength) return start + length - visibleLength;
        return visibleStart;
    };
    Point origin{axis(rect.minX(), rect.width(), visible.minX(), visible.width()),
                 axis(rect.minY(), rect.height(), visible.minY(), visible.height())};
    Rect constrained = constrainBoundsRect({origin, visible.size});
    // Compared after constraining, so a request that the limits cancel out reports no change.
    if (constrained.origin == visible.origin) return false;
    setBounds(constrained);
    return true;
}

Rect ClipView::documentVisibleRect() const {
    auto document = documentView();
    if (!document) return {};
    return convertRectToView(bounds(), document.get()).intersection(document->bounds());
}

void ClipView::setFrameSize(Size size) {
    View::setFrameSize(size);
    // A larger view may reach past the document's end: at 300 of 500, growing from 200 to 300 wide
    // pulls the origin back to 200.
    setBounds(constrainBoundsRect(bounds()));
}

void ClipView::reflectDocumentFrame() { setBounds(constrainBoundsRect(bounds())); }

void ClipView::draw(Rect dirtyRect, GraphicsContext& context) {
    if (!drawsBackground() || !backgroundColor_) return;
    context.setFillColor(*backgroundColor_);
    context.fill(dirtyRect);
}

void ScrollView::setUp() { setContentView(std::make_shared<ClipView>(Rect{{0, 0}, bounds().size})); }

void ScrollView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    if (auto value = decoder.decodeIfPresent<bool>("hasVerticalScroller")) setHasVerticalScroller(*value);
    if (auto value = decoder.decodeIfPresent<bool>("hasHorizontalScroller")) setHasHorizontalScroller(*value);
    if (auto value = decoder.decodeIfPresent<bool>("autohidesScrollers")) setAutohidesScrollers(*value);
    if (auto value = decoder.decodeIfPresent<bool>("drawsBackground")) setDrawsBackground(*value);
    if (auto document = decoder.decodeObjectIfPresent<View>("documentView")) setDocumentView(document);
}

void ScrollView::setContentView(const std::shared_ptr<ClipView>& clipView) {
    // Null is ignored because the accessors use contentView_ without a check.
    if (!clipView) return;
    std::shared_ptr<View> document;
    if (contentView_) {
        // This strong reference keeps the document alive while it is out of both clip views, since
        // a clip view's own reference is weak.
        document = contentView_->documentView();
        clipView->setDrawsBackground(contentView_->drawsBackground());
        clipView->setBackgroundColor(contentView_->backgroundColor());
        contentView_->setDocumentView(nullptr);
        contentView_->removeFromSuperview();
    }
    contentView_ = clipView;
    contentView_->setFrame({{0, 0}, bounds().size});
    contentView_->setAutoresizingMask(widthSizable | heightSizable);
    addSubview(contentView_);
    // Attaching comes after the frame is set, so the position is constrained against the final
    // size. The earlier scroll position is not carried over.
    if (document) contentView_->setDocumentView(document);
}

bool ScrollView::isVerticalScrollerShown() const {
    if (!hasVerticalScroller_) return false;
    if (!autohidesScrollers_) return true;
    auto document = documentView();
    return document && document->frame().height() > contentView_->bounds().height();
}

bool ScrollView::isHorizontalScrollerShown() const {
    if (!hasHorizontalScroller_) return false;
    if (!autohidesScrollers_) return true;
    auto document = documentView();
    return document && document->frame().width() > contentView_->bounds().width();
}

void ScrollView::drawAfterSubviews(Rect, GraphicsContext& context) {
    // Overlay scrollers: a rounded knob in proportion to the visible part.
    auto document = documentView();
    if (!document) return;
    const Rect visible = documentVisibleRect();
    const Size whole = document->frame().size;
    context.setFillColor(*Color::secondaryLabel());
    if (isVerticalScrollerShown() && whole.height > 0) {
        const double track = bounds().height() - 4;
        // With bounds 204 high the track is 200. If 204 of 816 points show, the knob is 50 long;
        // the minimum of 20 keeps it visible for long documents.
        const double length = std::max(20.0, track * std::min(1.0, visible.height() / whole.height));
        // Measures from the top in either orientation, as an unflipped document has its largest y
        // there.
        const double fromTop = document->isFlipped() ? visible.minY() : whole.height - visible.maxY();
        // Scales the scrolled share to the free track: 306 of 612 points gives 150 / 2 = 75. The
        // condition avoids dividing by zero when everything shows.
        const double offset = (track - length) *
                              (whole.height > visible.height() ? fromTop / (whole.height - visible.height()) : 0);
        const double top = isFlipped() ? 2 + offset : bounds().height() - 2 - offset - length;
        context.fill(BezierPath::roundedRect({bounds().width() - 9, top, 7, length}, 3.5, 3.5));
    }
    if (isHorizontalScrollerShown() && whole.width > 0) {
        const double track = bounds().width() - 4;
        const double length = std::max(20.0, track * std::min(1.0, visible.width() / whole.width));
        const double offset = (track - length) *
                              (whole.width > visible.width() ? visible.minX() / (whole.width - visible.width()) : 0);
        // The knob is 7 thick and sits 2 from the bottom edge in both orientations.
        const double y = isFlipped() ? bounds().height() - 9 : 2;
        context.fill(BezierPath::roundedRect({2 + offset, y, length, 7}, 3.5, 3.5));
    }
}

}  // namespace platform
