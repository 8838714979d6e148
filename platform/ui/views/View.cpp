/*
 * Keeps the view tree and does the work that runs over it: coordinates, sizes, hit testing,
 * drawing and constraint layout. A view owns its subviews and points weakly at its superview and
 * window. A new frame size goes down the tree: setFrameSize() first moves subviews by their
 * autoresizing masks, then calls layout(), which places the others from this view's constraints. A
 * view's leaving is announced to its superview before the list changes, and to the view itself
 * afterwards in leaveSuperview(). Conversions and drawing apply the same rule for origins and
 * flippedness, so a change to one concerns the other.
 */
#include <OrvexSDKKit/platform/ui/views/View.h>

#include <OrvexSDKKit/platform/ui/views/ViewController.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/views/LayoutGuide.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

namespace platform {

void View::registerForDraggedTypes(const std::vector<PasteboardType>& types) {
    for (const auto& type : types)
        if (std::find(draggedTypes_.begin(), draggedTypes_.end(), type) == draggedTypes_.end())
            draggedTypes_.push_back(type);
}

void View::setNeedsDisplay(bool value) {
    needsDisplay_ = value;
    if (!value) return;
    // Outside a window only the flag is set, as there is no window to report.
    if (auto window = this->window())
        WindowObserver::notify([&window](WindowObserver& observer) { observer.windowNeedsDisplay(*window); });
}

void View::setFrame(Rect frame) {
    // The origin goes first, so that it is in place when setFrameSize() runs layout() and tells a
    // clip view. Going through the two setters lets overrides of setFrameSize() take part.
    setFrameOrigin(frame.origin);
    setFrameSize(frame.size);
}

void View::setFrameOrigin(Point origin) { frame_.origin = origin; }

bool View::performKeyEquivalent(const Event& event) {
    // Later subviews are drawn in front, so they are asked first; the first that takes the event
    // ends the search.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (!(*it)->isHidden() && (*it)->performKeyEquivalent(event)) return true;
    return false;
}

void View::setFrameSize(Size size) {
    Size old = frame_.size;
    frame_.size = size;
    bounds_.size = size;
    // The guard ends the descent where a size stays the same. Masks are applied before layout(),
    // so a layout() override can replace the frames they gave.
    if (old != size) {
        resizeSubviews(old);
        layout();
        if (window()) updateTrackingAreas();
        // A clip view keeps its document in view as the document changes size.
        if (auto clip = std::dynamic_pointer_cast<ClipView>(superview()); clip && clip->documentView().get() == this)
            clip->reflectDocumentFrame();
    }
}

void View::resizeSubviews(Size oldSize) {
    if (!autoresizesSubviews_) return;
    const double dw = frame_.size.width - oldSize.width;
    const double dh = frame_.size.height - oldSize.height;
    for (const auto& subview : subviews_) {
        if (!subview->translatesAutoresizingMask_) continue;
        const unsigned mask = subview->autoresizingMask_;
        Rect frame = subview->frame_;
        // Share the change among the flexible parts of each axis in
        // proportion to their sizes before the change (equally when they
        // are all empty), as the platform does.
        auto share = [](double delta, double oldExtent, bool minFlexible, bool sizeFlexible, bool maxFlexible,
                        double& origin, double& length) {
            int parts = int(minFlexible) + int(sizeFlexible) + int(maxFlexible);
            if (parts == 0) return;
            // A margin is what lies between the view and its superview's edge, taken as 0 where
            // the view sticks out, so that it gets no negative share.
            const double before = std::max(0.0, origin), after = std::max(0.0, oldExtent - origin - length);
            const double total = (minFlexible ? before : 0) + (sizeFlexible ? std::max(0.0, length) : 0) +
                                 (maxFlexible ? after : 0);
            auto portion = [&](bool flexible, double part) {
                if (!flexible) return 0.0;
                // A superview growing from 100 to 160 holds a view at 20, 40 wide, with its width
                // and far margin flexible. Each is 40 of 80, so the width gains 30 and becomes 70.
                return total > 0 ? delta * part / total : delta / parts;
            };
            const double toMin = portion(minFlexible, before);
            const double toSize = portion(sizeFlexible, std::max(0.0, length));
            origin += toMin;
            length += toSize;
        };
        share(dw, oldSize.width, mask & minXMargin, mask & widthSizable, mask & maxXMargin, frame.origin.x,
              frame.size.width);
        share(dh, oldSize.height, mask & minYMargin, mask & heightSizable, mask & maxYMargin, frame.origin.y,
              frame.size.height);
        subview->setFrame(frame);
    }
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // The view itself or one of its ancestors would close the hierarchy into
    // a loop.
    if (!view || isDescendantOf(*view)) return;
    // Leaving the old place first gives a view one superview at a time. Adding a view again to the
    // same superview moves it to the front.
    view->leaveWindowOrSuperview();
    subviews_.push_back(view);
    // The links are set before the hook runs, and the window follows last, so
    // viewDidMoveToWindow() finds the superview in place. shared_from_this() requires this view to
    // be held by a shared_ptr.
    view->superview_ = std::static_pointer_cast<View>(shared_from_this());
    view->setContainerResponder(std::static_pointer_cast<Responder>(shared_from_this()));
    view->viewDidMoveToSuperview();
    view->setWindowRecursively(window());
    needsDisplay_ = true;
}

void View::leaveWindowOrSuperview() {
    if (superview()) {
        detach(false);
        return;
    }
    if (auto window = this->window(); window && window->contentView().get() == this) window->setContentView(nullptr);
}

void View::detach(bool markSuperviewForDisplay) {
    auto parent = superview();
    if (!parent) return;
    // The hook comes first, while the view is still among the subviews, so a container can find
    // and drop its own record of it.
    parent->willRemoveSubview(*this);
    std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& view) { return view.get() == this; });
    // Constraints that tie this view to its former superview go with it.
    std::erase_if(parent->constraints_, [this](const LayoutConstraintPtr& constraint) {
        return constraint->firstItem().get() == this || constraint->secondItem().get() == this;
    });
    if (markSuperviewForDisplay) parent->needsDisplay_ = true;
    leaveSuperview();
}

void View::leaveSuperview() {
    // The window is told while the view still points to it and to its superview. The superview
    // link is cleared before the hook, which then finds none.
    if (auto window = this->window(); window) window->viewWillLeaveWindow(*this);
    superview_.reset();
    setContainerResponder(nullptr);
    viewDidMoveToSuperview();
    setWindowRecursively(nullptr);
}

void View::removeSubviews(const std::vector<std::shared_ptr<View>>& views) {
    // Null entries, repeats and views held elsewhere fall out here. The set makes each later test
    // a single lookup.
    std::unordered_set<const View*> leaving;
    for (const auto& view : views)
        if (view && view->superview_.lock().get() == this) leaving.insert(view.get());
    if (leaving.empty()) return;
    for (const auto& subview : subviews_)
        if (leaving.contains(subview.get())) willRemoveSubview(*subview);
    // The hooks may have taken some of them out already; what is left goes
    // in one stable pass, and stays alive until it has been told.
    std::vector<std::shared_ptr<View>> removed;
    removed.reserve(leaving.size());
    std::erase_if(subviews_, [&](const std::shared_ptr<View>& view) {
        if (!leaving.contains(view.get())) return false;
        removed.push_back(view);
        return true;
    });
    std::erase_if(constraints_, [&](const LayoutConstraintPtr& constraint) {
        return leaving.contains(constraint->firstItem().get()) || leaving.contains(constraint->secondItem().get());
    });
    needsDisplay_ = true;
    for (const auto& view : removed) view->leaveSuperview();
}

void View::removeFromSuperview() { detach(true); }

void View::setContainerResponder(const std::shared_ptr<Responder>& container) {
    // A view controller sits between its view and the container in the responder chain, so the
    // container becomes its next responder; set on the view, it would bypass the controller.
    if (auto controller = viewController_.lock()) {
        controller->setNextResponder(container);
        return;
    }
    setNextResponder(container);
}

void View::removeFromSuperviewWithoutNeedingDisplay() { detach(false); }

bool View::isDescendantOf(const View& view) const {
    // The walk starts at this view, so a view counts as its own descendant. addSubview() needs
    // that to refuse adding a view to itself.
    for (const View* current = this; current; current = current->superview_.lock().get()) {
        if (current == &view) return true;
    }
    return false;
}

std::shared_ptr<View> View::ancestorSharedWithView(const std::shared_ptr<View>& view) const {
    // Walking up from here makes the first match the nearest one, which may be either view itself.
    // A null view or separate trees give null.
    for (auto current = std::const_pointer_cast<View>(std::static_pointer_cast<const View>(shared_from_this()));
         current && view; current = current->superview()) {
        if (view->isDescendantOf(*current)) return current;
    }
    return nullptr;
}

std::shared_ptr<ScrollView> View::enclosingScrollView() const {
    for (auto current = superview(); current; current = current->superview())
        if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(current)) return scrollView;
    return nullptr;
}

std::shared_ptr<MenuItem> View::enclosingMenuItem() const {
    for (const View* current = this; current; current = current->superview_.lock().get())
        if (auto item = current->menuItem_.lock()) return item;
    return nullptr;
}

std::shared_ptr<View> View::layoutView(const std::shared_ptr<Object>& item) {
    // A guide stands for its owning view, so a constraint on the guide acts as one on the whole
    // view.
    if (auto guide = std::dynamic_pointer_cast<LayoutGuide>(item)) return guide->owningView();
    return std::dynamic_pointer_cast<View>(item);
}

// A view's coordinates against its superview's (the window's for a view at
// the top, which is not flipped): offset by the frame origin less the
// bounds origin, and mirrored inside the frame when exactly one of the two
// is flipped.
Point View::convertPointToBase(Point point) const {
    for (const View* view = this; view; view = view->superview_.lock().get()) {
        auto parent = view->superview_.lock();
        const bool mirrored = view->isFlipped() != (parent && parent->isFlipped());
        // A flipped view at 10, 20, sized 100 by 50, in an unflipped superview takes 5, 5 to x 15
        // and y 70 - 5 = 65. Mirroring by the frame's maxY works because setFrameSize() keeps
        // bounds and frame the same size.
        const double y = point.y - view->bounds_.origin.y;
        point = {view->frame_.origin.x + point.x - view->bounds_.origin.x,
                 mirrored ? view->frame_.maxY() - y : view->frame_.origin.y + y};
    }
    return point;
}

Point View::convertPointFromBase(Point point) const {
    // The links only lead upwards, so the chain is collected first and then undone from the top:
    // 15, 65 in the example above comes back to 5, 5.
    std::vector<const View*> chain;
    for (const View* view = this; view; view = view->superview_.lock().get()) chain.push_back(view);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const View* view = *it;
        auto parent = view->superview_.lock();
        const bool mirrored = view->isFlipped() != (parent && parent->isFlipped());
        const double y = mirrored ? view->frame_.maxY() - point.y : point.y - view->frame_.origin.y;
        point = {point.x - view->frame_.origin.x + view->bounds_.origin.x, y + view->bounds_.origin.y};
    }
    return point;
}

Point View::convertPointToView(Point point, const View* view) const {
    Point base = convertPointToBase(point);
    return view ? view->convertPointFromBase(base) : base;
}

Point View::convertPointFromView(Point point, const View* view) const {
    Point base = view ? view->convertPointToBase(point) : point;
    return convertPointFromBase(base);
}

namespace {

Rect rectThrough(Rect rect, const std::function<Point(Point)>& convert) {
    // Two opposite corners are enough, as the conversions only shift and mirror. Mirroring swaps
    // which one has the smaller y, hence the min and abs.
    Point a = convert(rect.origin);
    Point b = convert({rect.maxX(), rect.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

Rect View::convertRectToView(Rect rect, const View* view) const {
    return rectThrough(rect, [&](Point point) { return convertPointToView(point, view); });
}

Rect View::convertRectFromView(Rect rect, const View* view) const {
    return rectThrough(rect, [&](Point point) { return convertPointFromView(point, view); });
}

bool View::scrollRectToVisible(Rect rect) {
    for (auto current = superview(); current; current = current->superview()) {
        if (auto clip = std::dynamic_pointer_cast<ClipView>(current))
            return clip->scrollRectToVisible(convertRectToView(rect, clip.get()));
    }
    return false;
}

void View::draw(Rect, GraphicsContext&) {}

Size View::fittingSize() const {
    // Each axis falls back to the frame on its own, so a view may have an intrinsic height and
    // keep its present width.
    Size intrinsic = intrinsicContentSize();
    return withOwnConstantSize({intrinsic.width != noIntrinsicMetric ? intrinsic.width : frame_.size.width,
                                intrinsic.height != noIntrinsicMetric ? intrinsic.height : frame_.size.height});
}

Size View::withOwnConstantSize(Size size) const {
    for (const auto& constraint : constraints_) {
        // Only active equalities between this view and a constant count. A size of 80 by 20 with a
        // width constraint of 120 becomes 120 by 20, and of two for one axis the later wins.
        if (!constraint->isActive() || constraint->relation() != LayoutConstraint::Relation::equal ||
            constraint->secondObject() || constraint->firstObject().get() != this)
            continue;
        if (constraint->firstAttribute() == LayoutConstraint::Attribute::width) size.width = constraint->constant();
        if (constraint->firstAttribute() == LayoutConstraint::Attribute::height) size.height = constraint->constant();
    }
    return size;
}

std::shared_ptr<BitmapImageRep> View::bitmapImageRepForCachingDisplayInRect(Rect rect) const {
    if (rect.isEmpty()) return nullptr;
    const double scale = mainScreenBackingScaleFactor().value_or(1);
    // Rounding up keeps the last partial pixel: 10.5 wide at scale 1 takes 11 pixels. The rep's
    // size is then set back to the unscaled one.
    auto bitmap = BitmapImageRep::create(static_cast<std::int64_t>(std::ceil(rect.width() * scale)),
                                         static_cast<std::int64_t>(std::ceil(rect.height() * scale)));
    if (bitmap) bitmap->setSize(rect.size);
    return bitmap;
}

namespace {

// Turns the context's coordinates upside down within the height, for a
// flipped view inside an unflipped one or the other way round.
void flipWithin(GraphicsContext& context, double height) {
    // The two together take y to height minus y, so 10 within 50 becomes 40.
    context.translate(0, height);
    context.scale(1, -1);
}

}  // namespace

void View::cacheDisplayInRect(Rect rect, BitmapImageRep& bitmap) {
    auto context = BitmapGraphicsContext::create(bitmap);
    GraphicsContextScope current(context);
    context->saveGraphicsState();
    // The flip uses the height of the rect, not of the view, because the rect alone fills the
    // bitmap. The shift after it brings the rect's origin to the corner.
    if (isFlipped()) flipWithin(*context, rect.height());
    context->translate(-rect.minX(), -rect.minY());
    context->clip(rect);
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] { displayWithSubviews(rect, *context); });
    context->restoreGraphicsState();
    context->flush();
}

void View::setWantsLayer(bool wantsLayer) {
    wantsLayer_ = wantsLayer;
    if (wantsLayer && !layer_) layer_ = std::make_shared<Layer>();
}

std::shared_ptr<View> View::hitTest(Point point) {
    if (hidden_ || !frame_.contains(point)) return nullptr;
    // The point arrives in the superview's coordinates, as frame_ is; subviews expect it in this
    // view's.
    Point local = convertPointFromView(point, superview().get());
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (auto hit = (*it)->hitTest(local)) return hit;
    return std::static_pointer_cast<View>(shared_from_this());
}

void View::displayWithSubviews(Rect dirtyRect, GraphicsContext& context) {
    auto appearance = effectiveAppearance();
    // A change of appearance is noticed at the next drawing, by name, and the hook runs before
    // anything is drawn. The first drawing only records the appearance.
    if (lastDisplayedAppearance_ && appearance && lastDisplayedAppearance_->name() != appearance->name())
        viewDidChangeEffectiveAppearance();
    lastDisplayedAppearance_ = appearance;
    if (layer_) Appearance::performAsCurrentDrawing(appearance, [&] { drawLayerBackground(context); });
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] { draw(dirtyRect, context); });
    // Subviews come between draw() and drawAfterSubviews(), the last in the list on top; the
    // layer's border goes over them all.
    for (const auto& subview : subviews_) {
        if (subview->hidden_) continue;
        Rect visible = dirtyRect.intersection(subview->frame_);
        if (visible.isEmpty()) continue;
        context.saveGraphicsState();
        // Order matters: to the frame's origin, flipped within the frame if the two views differ,
        // then back by the bounds origin, which shifts scrolled content. After that the subview
        // draws in its own coordinates.
        context.translate(subview->frame_.origin.x, subview->frame_.origin.y);
        if (subview->isFlipped() != isFlipped()) flipWithin(context, subview->frame_.size.height);
        context.translate(-subview->bounds_.origin.x, -subview->bounds_.origin.y);
        context.clip(subview->bounds_);
        subview->displayWithSubviews(subview->convertRectFromView(visible, this), context);
        context.restoreGraphicsState();
    }
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] { drawAfterSubviews(dirtyRect, context); });
    if (layer_) Appearance::performAsCurrentDrawing(appearance, [&] { drawLayerBorder(context); });
}

void View::drawLayerBackground(GraphicsContext& context) const {
    auto colour = layer_->backgroundColor();
    if (!colour) return;
    const double radius = layer_->cornerRadius();
    if (context.setFillColor(*colour)) context.fill(BezierPath::roundedRect(bounds_, radius, radius));
}

void View::drawLayerBorder(GraphicsContext& context) const {
    auto colour = layer_->borderColor();
    const double width = layer_->borderWidth();
    if (!colour || !(width > 0)) return;
    const double radius = layer_->cornerRadius();
    // The border lies inside the bounds, as a layer's does.
    Rect inside = bounds_.insetBy(width / 2, width / 2);
    // A stroke is centred on its path: with a width of 4 the path lies 2 inside and the line
    // covers 0 to 4.
    if (context.setStrokeColor(*colour)) context.stroke(BezierPath::roundedRect(inside, radius, radius), width);
}

AppearancePtr View::effectiveAppearance() const {
    if (appearance_) return appearance_;
    if (auto parent = superview()) return parent->effectiveAppearance();
    if (auto window = this->window()) return window->effectiveAppearance();
    return Application::shared()->effectiveAppearance();
}

void View::setWindowRecursively(const std::shared_ptr<Window>& window) {
    // Compared before the store, so the hooks run only for views whose window really changes.
    bool changed = window_.lock() != window;
    window_ = window;
    // The subviews first, so that a view told of its new window finds its
    // whole tree there.
    for (const auto& subview : subviews_) subview->setWindowRecursively(window);
    if (changed) viewDidMoveToWindow();
    if (changed && window) updateTrackingAreas();
}

void View::addConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    for (const auto& constraint : constraints) {
        constraint->setActive(true);
        constraints_.push_back(constraint);
    }
    // One layout for the whole batch, after the last constraint is in.
    layout();
}

void View::removeConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    for (const auto& constraint : constraints) {
        constraint->setActive(false);
        constraints_.erase(std::remove(constraints_.begin(), constraints_.end(), constraint), constraints_.end());
    }
}

namespace {

using Attribute = LayoutConstraint::Attribute;

enum class Axis { horizontal, vertical };

Axis axisOf(Attribute attribute) {
    switch (attribute) {
        case Attribute::top:
        case Attribute::bottom:
        case Attribute::height:
        case Attribute::centerY: return Axis::vertical;
        default: return Axis::horizontal;
    }
}

// An attribute's value in the superview's layout space, where y runs down
// from the top edge whatever the view's flippedness.
double superviewValue(Attribute attribute, Size size) {
    switch (attribute) {
        case Attribute::right:
        case Attribute::trailing:
        case Attribute::width: return size.width;
        case Attribute::bottom:
        case Attribute::height: return size.height;
        case Attribute::centerX: return size.width / 2;
        case Attribute::centerY: return size.height / 2;
        default: return 0;
    }
}

// What the constraints say of one subview on one axis; a later fact of the same kind replaces an
// earlier one.
struct AxisFacts {
    std::optional<double> min, max, length, center;

    void record(Attribute attribute, double value) {
        switch (attribute) {
            case Attribute::left:
            case Attribute::leading:
            case Attribute::top: min = value; break;
            case Attribute::right:
            case Attribute::trailing:
            case Attribute::bottom: max = value; break;
            case Attribute::width:
            case Attribute::height: length = value; break;
            case Attribute::centerX:
            case Attribute::centerY: center = value; break;
            default: break;
        }
    }

    // Origin and length on the axis, from whichever two facts are known.
    bool solve(double& origin, double& size) const {
        // Pairs come before single facts, and both edges outrank a length. A single fact keeps the
        // rest from the values passed in: max 180 with a present size of 50 gives origin 130. With
        // no facts both stay untouched.
        if (min && max) {
            origin = *min;
            size = *max - *min;
        } else if (min && length) {
            origin = *min;
            size = *length;
        } else if (max && length) {
            origin = *max - *length;
            size = *length;
        } else if (center && length) {
            origin = *center - *length / 2;
            size = *length;
        } else if (min) {
            origin = *min;
        } else if (max) {
            origin = *max - size;
        } else if (length) {
            size = *length;
        } else if (center) {
            origin = *center - size / 2;
        } else
            return false;
        return true;
    }
};

}  // namespace

void View::invalidateIntrinsicContentSize() {
    // Each superview may size or place itself by this view, so all are laid out, the nearest
    // first.
    for (auto above = superview(); above; above = above->superview()) above->layout();
}

void View::layout() {
    needsLayout_ = false;
    // Only this view's constraints place its subviews.
    if (constraints_.empty()) return;
    const Size size = bounds_.size;
    for (const auto& subview : subviews_) {
        if (subview->translatesAutoresizingMask_) continue;
        AxisFacts horizontal, vertical;
        bool any = false;
        for (const auto& constraint : constraints_) {
            if (!constraint->isActive() || constraint->relation() != LayoutConstraint::Relation::equal) continue;
            auto first = layoutView(constraint->firstObject());
            auto second = layoutView(constraint->secondObject());
            // Tested on the raw object, since layoutView() also gives null for an object that is
            // neither view nor guide.
            const bool toConstant = !constraint->secondObject();
            Attribute attribute;
            double value;
            if (first == subview && (toConstant || second.get() == this)) {
                attribute = constraint->firstAttribute();
                double base = second ? superviewValue(constraint->secondAttribute(), size) : 0;
                // A trailing edge equal to this view's less 10, in a width of 200, gives 190.
                value = constraint->multiplier() * base + constraint->constant();
            } else if (second == subview && first.get() == this && constraint->multiplier() != 0) {
                // The same relation written the other way round: first = multiplier * second +
                // constant is solved for second. 200 = trailing + 10 again gives 190, and a
                // multiplier of 0 is excluded as it cannot be divided by.
                attribute = constraint->secondAttribute();
                value = (superviewValue(constraint->firstAttribute(), size) - constraint->constant()) /
                        constraint->multiplier();
            } else {
                continue;
            }
            (axisOf(attribute) == Axis::horizontal ? horizontal : vertical).record(attribute, value);
            any = true;
        }
        if (!any) continue;
        Rect frame = subview->frame_;
        // Facts count y down from the top. In a height of 100, an unflipped frame at 10, 30 high,
        // has its top at 60, and the way back gives 100 - 60 - 30 = 10.
        double top = isFlipped() ? frame.origin.y : size.height - frame.maxY();
        horizontal.solve(frame.origin.x, frame.size.width);
        if (vertical.solve(top, frame.size.height)) {
            frame.origin.y = isFlipped() ? top : size.height - top - frame.size.height;
        }
        // A new size makes setFrame() lay out the subview in turn, so the layout works its way
        // down.
        subview->setFrame(frame);
    }
}

}  // namespace platform

namespace platform {

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    // Stored before the hook, so that the hook sees the new state; an unchanged value runs none.
    hidden_ = hidden;
    if (hidden)
        viewDidHide();
    else
        viewDidUnhide();
}

void View::addTrackingArea(const TrackingAreaPtr& area) {
    // A null area or one already listed is passed over.
    if (area && std::find(trackingAreas_.begin(), trackingAreas_.end(), area) == trackingAreas_.end())
        trackingAreas_.push_back(area);
}

void View::removeTrackingArea(const TrackingAreaPtr& area) { std::erase(trackingAreas_, area); }

}  // namespace platform
