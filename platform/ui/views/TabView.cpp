/*
 * Shows the view of one item at a time, with a row of tabs drawn above it or none. A new selection
 * passes through selectTabViewItem(), which takes out the old view, stores the item and has show()
 * put the new view into contentRect(). Adding a first item and removing the selected one go the
 * same way, so that a filled tab view has a selection. Placing, measuring and drawing all take
 * their geometry from contentRect().
 */
#include <OrvexSDKKit/platform/ui/views/TabView.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform {

namespace {

// contentRect() leaves this strip free above the content and draw() puts the tabs in it.
constexpr double tabRowHeight = 24;

}  // namespace

TabViewItem::TabViewItem(ArchiveDecoder& decoder) {
    if (auto identifier = decoder.decodeIfPresent<std::string>("identifier")) identifier_ = *identifier;
    view_ = decoder.decodeObjectIfPresent<View>("view");
}

void TabView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    for (const auto& item : decoder.decodeObjects<TabViewItem>("tabViewItems")) {
        // insertTabViewItem() would drop a repeated item silently, so it is reported here before
        // the call.
        if (indexOfTabViewItem(item) >= 0) decoder.failAt("tabViewItems", "an item is listed twice");
        if (auto view = item->view(); view && (view.get() == this || isDescendantOf(*view) || view->superview()))
            decoder.failAt("tabViewItems", "an item's view is the tab view, holds it or is held by another view");
        addTabViewItem(item);
    }
}

void TabView::setTabViewType(Type type) {
    type_ = type;
    if (selected_) show(selected_);
}

void TabView::addTabViewItem(const TabViewItemPtr& item) { insertTabViewItem(item, items_.size()); }

void TabView::insertTabViewItem(const TabViewItemPtr& item, std::size_t index) {
    if (!item || indexOfTabViewItem(item) >= 0) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    if (!selected_) selectTabViewItem(item);
}

void TabView::removeTabViewItem(const TabViewItemPtr& item) {
    auto index = indexOfTabViewItem(item);
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    if (selected_ == item) {
        if (auto view = item->view()) view->removeFromSuperview();
        // Cleared first, so that the next selection does not take the old view out again. The
        // index now names the following item: of three, removing the second selects the third, and
        // removing the third selects the second.
        selected_ = nullptr;
        if (!items_.empty()) selectTabViewItem(items_[std::min<std::size_t>(std::size_t(index), items_.size() - 1)]);
    }
}

std::int64_t TabView::indexOfTabViewItem(const TabViewItemPtr& item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : found - items_.begin();
}

TabViewItemPtr TabView::tabViewItemAtIndex(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void TabView::selectTabViewItem(const TabViewItemPtr& item) {
    if (!item || item == selected_ || indexOfTabViewItem(item) < 0) return;
    // This reference keeps the delegate alive across both calls. The first comes while the old
    // item is still selected, the second once the new view is in place.
    auto delegate = this->delegate();
    if (delegate) delegate->tabViewWillSelectTabViewItem(*this, item);
    if (selected_)
        if (auto old = selected_->view()) old->removeFromSuperview();
    selected_ = item;
    show(item);
    if (delegate) delegate->tabViewDidSelectTabViewItem(*this, item);
}

void TabView::userClicksTab(std::int64_t index) {
    auto item = tabViewItemAtIndex(index);
    if (!item) return;
    // The delegate is asked even when the tab is already selected; selectTabViewItem() then does
    // nothing.
    if (auto delegate = this->delegate(); delegate && !delegate->tabViewShouldSelectTabViewItem(*this, item)) return;
    selectTabViewItem(item);
}

Size TabView::fittingSize() const {
    Size content{0, 0};
    // Every item counts, not just the shown one, so switching tabs needs no new size. Views of 300
    // by 200 and 250 by 240 under top tabs give 302 by 265 unless the frame is larger.
    for (const auto& item : items_)
        if (auto view = item->view()) {
            const Size size = view->fittingSize();
            content = {std::max(content.width, size.width), std::max(content.height, size.height)};
        }
    const Rect b = bounds();
    const Rect inner = contentRect();
    // What the tab row and border take, whatever the current size.
    const Size around{b.width() - inner.width(), b.height() - inner.height()};
    const Size own = frame().size;
    return {std::max(own.width, content.width + around.width), std::max(own.height, content.height + around.height)};
}

Rect TabView::contentRect() const {
    const Rect b = bounds();
    switch (type_) {
        case Type::topTabsBezelBorder:
            // A 200 by 100 view leaves 198 by 75 here, one unit in from the left and 24 down.
            return {b.minX() + 1, b.minY() + tabRowHeight, b.width() - 2, b.height() - tabRowHeight - 1};
        case Type::noTabsBezelBorder:
        case Type::noTabsLineBorder: return b.insetBy(1, 1);
        case Type::noTabsNoBorder: return b;
    }
    return b;
}

void TabView::show(const TabViewItemPtr& item) {
    auto view = item->view();
    if (!view) return;
    if (view->superview().get() != this) addSubview(view);
    view->setFrame(contentRect());
    setNeedsDisplay(true);
}

void TabView::setFrameSize(Size size) {
    // The base goes first because contentRect() reads the bounds it updates; the frame set after
    // it replaces what autoresizing gave the view.
    View::setFrameSize(size);
    if (selected_)
        if (auto view = selected_->view()) view->setFrame(contentRect());
}

void TabView::draw(Rect, GraphicsContext&) {
    if (type_ == Type::noTabsNoBorder) return;
    const Rect content = contentRect();
    // A stroke is centred on its path, so half a unit outside the content it covers the one unit
    // border and leaves the content clear.
    drawing::strokePath(BezierPath::rect(content.insetBy(-0.5, -0.5)), *Color::separator(), 1);
    if (type_ != Type::topTabsBezelBorder || items_.empty()) return;
    // The tab row: segments centred over the content, the selected one lit.
    auto font = Font::systemFont(Font::systemFontSize());
    const double segment = 90;
    // Three tabs in a width of 400 start at 200 - 135 = 65, then at 155 and 245.
    double x = bounds().midX() - segment * double(items_.size()) / 2;
    for (const auto& item : items_) {
        Rect tab{x, 2, segment, tabRowHeight - 4};
        const bool selected = item == selected_;
        drawing::fillPath(BezierPath::roundedRect(tab, 5, 5), selected ? *Color::controlAccent() : *Color::control());
        drawing::strokePath(BezierPath::roundedRect(tab.insetBy(0.5, 0.5), 5, 5), *Color::separator(), 1);
        drawing::drawText(item->label(), *font, selected ? *Color::white() : *Color::controlText(),
                          {tab.minX() + 4, tab.minY() + 2, tab.width() - 8, tab.height() - 2}, true, false,
                          TextAlignment::center);
        x += segment;
    }
}

}  // namespace platform
