/*
 * Arranges an ordered list of views in a row or a column and works out their frames from fitting
 * sizes, spacing and edge insets. Changes to the list or to a custom spacing end in layout(),
 * which measures the visible arranged views, shares out spare room and sets each frame.
 * fittingSize() sums the same lengths and gaps without placing anything, so the two have to stay
 * in step. The arranged list is kept apart from the subviews: a view may be a subview without
 * being arranged.
 */
#include <OrvexSDKKit/platform/ui/views/StackView.h>

#include <OrvexSDKKit/platform/ui/views/detail/RelayoutSetter.h>

#include <algorithm>

namespace platform {

std::shared_ptr<StackView> StackView::stackViewWithViews(const std::vector<std::shared_ptr<View>>& views) {
    auto stack = std::make_shared<StackView>();
    for (const auto& view : views) stack->addArrangedSubview(view);
    // The views go in first because the fitting size is summed from them. Two 40 by 20 views with
    // the default spacing of 8 give 88 by 20.
    stack->setFrameSize(stack->fittingSize());
    return stack;
}

ORVEX_RELAYOUT_SETTER(StackView, setOrientation, orientation_, Orientation, layout)
ORVEX_RELAYOUT_SETTER(StackView, setDistribution, distribution_, Distribution, layout)
ORVEX_RELAYOUT_SETTER(StackView, setAlignment, alignment_, Alignment, layout)
ORVEX_RELAYOUT_SETTER(StackView, setSpacing, spacing_, double, layout)
ORVEX_RELAYOUT_SETTER(StackView, setEdgeInsets, edgeInsets_, EdgeInsets, layout)
ORVEX_RELAYOUT_SETTER(StackView, setDetachesHiddenViews, detachesHiddenViews_, bool, layout)

double StackView::customSpacingAfterView(const std::shared_ptr<View>& view) const {
    for (const auto& [key, spacing] : customSpacing_)
        if (key.lock() == view) return spacing;
    return spacing_;
}

void StackView::setCustomSpacing(double spacing, const std::shared_ptr<View>& afterView) {
    // Dropping the old entry first keeps one per view, which the lookup relies on as it returns
    // the first match. Entries of views that are gone are cleared on the way.
    std::erase_if(customSpacing_,
                  [&](const auto& entry) { return entry.first.expired() || entry.first.lock() == afterView; });
    customSpacing_.emplace_back(afterView, spacing);
    layout();
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) { insertArrangedSubview(view, arranged_.size()); }

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view) return;
    // Taking the view out first turns a second insert into a move, and the index then counts the
    // views that remain. With three views, adding the first again asks for index 3, which is cut
    // to 2, the end.
    std::erase(arranged_, view);
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(std::min(index, arranged_.size())), view);
    // addSubview() on a view already held here would detach it first, and willRemoveSubview()
    // would then take it out of the list again.
    if (view->superview().get() != this) addSubview(view);
    layout();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
    std::erase(arranged_, view);
    layout();
}

void StackView::willRemoveSubview(View& subview) {
    const auto before = arranged_.size();
    std::erase_if(arranged_, [&](const std::shared_ptr<View>& view) { return view.get() == &subview; });
    if (arranged_.size() != before) layout();
}

std::vector<std::shared_ptr<View>> StackView::visibleArrangedSubviews() const {
    std::vector<std::shared_ptr<View>> visible;
    for (const auto& view : arranged_)
        if (!detachesHiddenViews_ || !view->isHidden()) visible.push_back(view);
    return visible;
}

namespace {

// These let rows and columns share one computation: a 30 by 20 view in a column is 20 along and 30
// across.
double along(Size size, bool vertical) { return vertical ? size.height : size.width; }
double across(Size size, bool vertical) { return vertical ? size.width : size.height; }

}  // namespace

Size StackView::fittingSize() const {
    const bool vertical = orientation_ == Orientation::vertical;
    double length = 0, breadth = 0;
    auto views = visibleArrangedSubviews();
    const bool onBaselines = !vertical && alignment_ == Alignment::firstBaseline;
    const double baseline = onBaselines ? sharedBaseline(views) : 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        Size size = views[i]->fittingSize();
        length += along(size, vertical);
        // On baselines a view reaches as far down as its baseline is raised.
        const double reach = onBaselines ? baseline - views[i]->firstBaselineOffsetFromTop() : 0;
        // With baselines 10 and 20 and heights 30 and 24, the first view starts 10 down and
        // reaches 40, more than either height.
        breadth = std::max(breadth, reach + across(size, vertical));
        if (i + 1 < views.size()) length += customSpacingAfterView(views[i]);
    }
    const double insetsAlong = vertical ? edgeInsets_.top + edgeInsets_.bottom : edgeInsets_.left + edgeInsets_.right;
    const double insetsAcross = vertical ? edgeInsets_.left + edgeInsets_.right : edgeInsets_.top + edgeInsets_.bottom;
    length += insetsAlong;
    breadth += insetsAcross;
    return withOwnConstantSize(vertical ? Size{breadth, length} : Size{length, breadth});
}

void StackView::layout() {
    // Constraints act first, so that the frames set below win for the arranged views.
    View::layout();
    const bool vertical = orientation_ == Orientation::vertical;
    auto views = visibleArrangedSubviews();
    // Hidden views that are not detached keep their place; detached ones none.
    for (const auto& view : arranged_)
        if (detachesHiddenViews_ && view->isHidden()) view->setFrameSize({0, 0});
    const Size bounds = this->bounds().size;
    // Nothing to place into yet (a stack being filled before it has a size).
    if (views.empty() || (bounds.width <= 0 && bounds.height <= 0)) return;
    const double start = vertical ? edgeInsets_.top : edgeInsets_.left;
    const double room = along(bounds, vertical) - start - (vertical ? edgeInsets_.bottom : edgeInsets_.right);
    const double crossStart = vertical ? edgeInsets_.left : edgeInsets_.top;
    const double crossRoom = across(bounds, vertical) - crossStart -
                             (vertical ? edgeInsets_.right : edgeInsets_.bottom);

    std::vector<double> lengths;
    double used = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        lengths.push_back(along(views[i]->fittingSize(), vertical));
        used += lengths.back();
        if (i + 1 < views.size()) used += customSpacingAfterView(views[i]);
    }
    const double extra = room - used;
    if (distribution_ == Distribution::fillEqually) {
        // Taking the lengths back out of the used room leaves the gaps. With room for 316 and two
        // gaps of 8, three views get 100 each; gaps wider than the room give 0.
        double spacingTotal = used;
        for (double length : lengths) spacingTotal -= length;
        const double each = std::max(0.0, (room - spacingTotal) / double(views.size()));
        std::fill(lengths.begin(), lengths.end(), each);
    } else if (distribution_ == Distribution::fill && extra > 0) {
        const int axis = vertical ? 1 : 0;
        std::size_t loosest = 0;
        // The strict comparison keeps the first of equal priorities. When nothing is left over
        // this branch is skipped and the views keep their fitting lengths.
        for (std::size_t i = 1; i < views.size(); ++i)
            if (views[i]->contentHuggingPriority(axis) < views[loosest]->contentHuggingPriority(axis)) loosest = i;
        lengths[loosest] += extra;
    }
    const double baseline = sharedBaseline(views);
    double position = start;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Size fitting = views[i]->fittingSize();
        double breadth = alignment_ == Alignment::fill ? crossRoom : across(fitting, vertical);
        const double offset = crossStart + crossOffset(*views[i], breadth, crossRoom, baseline);
        views[i]->setFrame(vertical ? Rect{offset, position, breadth, lengths[i]}
                                    : Rect{position, offset, lengths[i], breadth});
        position += lengths[i] + customSpacingAfterView(views[i]);
    }
}

double StackView::sharedBaseline(const std::vector<std::shared_ptr<View>>& views) const {
    // Zero suits the other cases, as crossOffset() reads the baseline only for a row aligned on
    // baselines.
    if (orientation_ == Orientation::vertical || alignment_ != Alignment::firstBaseline) return 0;
    double baseline = 0;
    for (const auto& view : views) baseline = std::max(baseline, view->firstBaselineOffsetFromTop());
    return baseline;
}

double StackView::crossOffset(const View& view, double breadth, double crossRoom, double baseline) const {
    // In a cross room of 100, a view 40 broad starts at 30 when centred and at 60 when trailing.
    // Leading and fill start at 0.
    switch (alignment_) {
        case Alignment::center: return (crossRoom - breadth) / 2;
        case Alignment::trailing: return crossRoom - breadth;
        case Alignment::firstBaseline:
            return orientation_ == Orientation::vertical ? 0 : baseline - view.firstBaselineOffsetFromTop();
        default: return 0;
    }
}

double StackView::firstBaselineOffsetFromTop() const {
    auto views = visibleArrangedSubviews();
    if (views.empty()) return 0;
    const auto& first = *views.front();
    if (orientation_ == Orientation::vertical) return edgeInsets_.top + first.firstBaselineOffsetFromTop();
    // Across a row: the room the stack has, or would take, below its insets.
    const double height = bounds().size.height > 0 ? bounds().size.height : fittingSize().height;
    const double crossRoom = height - edgeInsets_.top - edgeInsets_.bottom;
    const double breadth = alignment_ == Alignment::fill ? crossRoom : first.fittingSize().height;
    // This has to match the offset layout() uses. In a stack 50 high with insets of 5, a centred
    // view 20 high with its baseline at 15 gives 5 + 10 + 15 = 30.
    return edgeInsets_.top + crossOffset(first, breadth, crossRoom, sharedBaseline(views)) +
           first.firstBaselineOffsetFromTop();
}

}  // namespace platform
