// The sectioned side of collection views: a data source, items made from
// registered files, a flow layout with headers, selection by index path.
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

#include <algorithm>

#include <OrvexSDKKit/platform/ui/application/Event.h>

namespace platform {

// The layout takes item and header sizes from the delegate when it offers them, so loaded sections
// are placed again at once; otherwise they would keep frames from the old delegate's sizes. The
// delegate is held weakly, so its owner must keep it alive.
void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    if (!sections_.empty()) layoutSections();
}

// A null source only drops the reference: sections, item views and selection already loaded stay
// as they are, but mouse events then take the flat list's path.
void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    if (dataSource) reloadSections();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    layout_ = std::move(layout);
    if (!sections_.empty()) layoutSections();
}

// An empty maker takes the registration away, after which makeItem returns null for that
// identifier.
void CollectionView::registerItem(ItemMaker maker, const std::string& identifier) {
    if (maker)
        itemMakers_[identifier] = std::move(maker);
    else
        itemMakers_.erase(identifier);
}

void CollectionView::registerSupplementaryView(SupplementaryMaker maker, const std::string& kind,
                                               const std::string& identifier) {
    // The newline keeps kind and identifier apart in the joined key: without it "ab" with "c" and
    // "a" with "bc" would share one entry. makeSupplementaryView builds its key the same way, so
    // the two must change together.
    const auto key = kind + "\n" + identifier;
    if (maker)
        supplementaryMakers_[key] = std::move(maker);
    else
        supplementaryMakers_.erase(key);
}

// Calls the registered maker on each request; the index path plays no part in the choice. Null
// comes back both for an unknown identifier and for a maker that returns nothing.
CollectionViewItemPtr CollectionView::makeItem(const std::string& identifier, const IndexPath&) {
    auto found = itemMakers_.find(identifier);
    if (found == itemMakers_.end()) return nullptr;
    auto item = found->second();
    if (!item) return nullptr;
    if (!item->isViewLoaded() && item->nibName().empty()) item->setView(std::make_shared<View>());
    item->view();
    return item;
}

std::shared_ptr<View> CollectionView::makeSupplementaryView(const std::string& kind, const std::string& identifier,
                                                            const IndexPath&) {
    auto found = supplementaryMakers_.find(kind + "\n" + identifier);
    return found == supplementaryMakers_.end() ? nullptr : found->second();
}

std::int64_t CollectionView::numberOfItemsInSection(std::int64_t section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<std::int64_t>(sections_[std::size_t(section)].items.size());
}

// A section out of range counts as having no items, so this one comparison rejects bad sections as
// well as bad items.
bool CollectionView::isValid(const IndexPath& indexPath) const {
    return indexPath.item >= 0 && indexPath.item < numberOfItemsInSection(indexPath.section);
}

CollectionViewItemPtr CollectionView::itemAtIndexPath(const IndexPath& indexPath) const {
    if (!isValid(indexPath)) return nullptr;
    return sections_[std::size_t(indexPath.section)].items[std::size_t(indexPath.item)];
}

std::shared_ptr<View> CollectionView::headerViewInSection(std::int64_t section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    return sections_[std::size_t(section)].header;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) const {
    if (!isValid(indexPath)) return {};
    return sections_[std::size_t(indexPath.section)].frames[std::size_t(indexPath.item)];
}

// Searches in section order, then item order, so where frames overlap the earlier item wins.
// Headers, insets and the gaps between items match nothing.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
    for (std::size_t section = 0; section < sections_.size(); ++section)
        for (std::size_t item = 0; item < sections_[section].frames.size(); ++item)
            if (sections_[section].frames[item].contains(point))
                return IndexPath{std::int64_t(section), std::int64_t(item)};
    return std::nullopt;
}

// Never returns null: a missing source or a null answer gives a plain item. The callers rely on
// this, since they use the item's view without checking.
CollectionViewItemPtr CollectionView::makeItemFromDataSource(const IndexPath& indexPath) {
    auto source = dataSource();
    auto item = source ? source->collectionViewItemForRepresentedObjectAtIndexPath(*this, indexPath) : nullptr;
    if (!item) item = std::make_shared<CollectionViewItem>();
    if (!item->isViewLoaded() && item->nibName().empty()) item->setView(std::make_shared<View>());
    return item;
}

// Throws everything away and asks the data source again. The old views are gathered while
// sections_ still holds them, taken out of the view, and only then are the sections cleared. The
// selection is dropped without telling the delegate, because its paths would name items that are
// gone.
void CollectionView::reloadSections() {
    std::vector<std::shared_ptr<View>> old;
    for (const auto& section : sections_) {
        if (section.header) old.push_back(section.header);
        // Only loaded views are collected, so no view is loaded just to be removed.
        for (const auto& item : section.items)
            if (item->isViewLoaded()) old.push_back(item->view());
    }
    removeSubviews(old);
    sections_.clear();
    selectedPaths_.clear();
    ++reloadCount_;
    auto source = dataSource();
    if (!source) return;
    // A negative count is treated as zero; cast to an unsigned size it would become a huge number.
    const auto count = std::max<std::int64_t>(0, source->numberOfSectionsInCollectionView(*this));
    sections_.resize(std::size_t(count));
    for (std::int64_t section = 0; section < count; ++section) {
        auto& entry = sections_[std::size_t(section)];
        entry.header = source->collectionViewViewForSupplementaryElementOfKind(*this, elementKindSectionHeader,
                                                                               {section, 0});
        if (entry.header) addSubview(entry.header);
        const auto items = std::max<std::int64_t>(0, source->collectionViewNumberOfItemsInSection(*this, section));
        for (std::int64_t index = 0; index < items; ++index) {
            auto item = makeItemFromDataSource({section, index});
            addSubview(item->view());
            entry.items.push_back(std::move(item));
        }
        // frames runs parallel to items: layoutSections writes it by item index and
        // frameForItemAtIndexPath reads it after checking only the items, so both must keep the
        // same length.
        entry.frames.resize(entry.items.size());
    }
    layoutSections();
}

// Replaces single items in place. The item counts are not asked for again, so every other index
// path keeps its meaning; paths that name no item are skipped.
void CollectionView::reloadItemsAtIndexPaths(const std::set<IndexPath>& indexPaths) {
    std::vector<std::shared_ptr<View>> old;
    for (const auto& path : indexPaths) {
        if (!isValid(path)) continue;
        const auto& slot = sections_[std::size_t(path.section)].items[std::size_t(path.item)];
        if (slot->isViewLoaded()) old.push_back(slot->view());
    }
    removeSubviews(old);
    for (const auto& path : indexPaths) {
        if (!isValid(path)) continue;
        auto& slot = sections_[std::size_t(path.section)].items[std::size_t(path.item)];
        slot = makeItemFromDataSource(path);
        addSubview(slot->view());
        // The new item takes the old one's place unselected, so its path leaves the selection too.
        // The delegate is not told.
        selectedPaths_.erase(path);
    }
    layoutSections();
}

// Walks down the sections with y as the running top edge and x as the next free place in the row.
// With width 200, no header or insets, 50 by 50 items and spacings of 10, items land at x 0, 60
// and 120; a fourth would end at 230, so it wraps to x 0, y 60, and the content height becomes
// 110. Any layout other than a flow layout leaves the frames untouched.
void CollectionView::layoutSections() {
    auto flow = std::dynamic_pointer_cast<CollectionViewFlowLayout>(layout_);
    if (!flow) return;
    // Sizes are asked for only when the delegate object also implements the flow layout interface;
    // each nullopt falls back to the layout's own value.
    auto sizes = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(delegate());
    const double width = bounds().width();
    const EdgeInsets inset = flow->sectionInset();
    double y = 0;
    for (std::size_t section = 0; section < sections_.size(); ++section) {
        auto& entry = sections_[section];
        std::optional<Size> header;
        if (sizes)
            header = sizes->collectionViewLayoutReferenceSizeForHeaderInSection(*this, *flow, std::int64_t(section));
        const double headerHeight = header ? header->height : flow->headerReferenceSize().height;
        // The header spans the full width, so only the height of its size counts. That height is
        // taken up even when the section has no header view.
        entry.headerFrame = {0, y, width, headerHeight};
        if (entry.header) entry.header->setFrame(entry.headerFrame);
        y += headerHeight + inset.top;
        double x = inset.left, rowHeight = 0;
        for (std::size_t index = 0; index < entry.items.size(); ++index) {
            std::optional<Size> size;
            if (sizes)
                size = sizes->collectionViewLayoutSizeForItemAtIndexPath(*this, *flow,
                                                                         {std::int64_t(section), std::int64_t(index)});
            const Size itemSize = size ? *size : flow->itemSize();
            // A row wraps when the item does not fit beside those before it.
            if (x > inset.left && x + itemSize.width > width - inset.right) {
                // The next row starts below the tallest item of this one. An item wider than the
                // view stays where it is when it is first in its row, since wrapping it would only
                // add an empty row.
                y += rowHeight + flow->minimumLineSpacing();
                x = inset.left;
                rowHeight = 0;
            }
            entry.frames[index] = {x, y, itemSize.width, itemSize.height};
            entry.items[index]->view()->setFrame(entry.frames[index]);
            x += itemSize.width + flow->minimumInteritemSpacing();
            rowHeight = std::max(rowHeight, itemSize.height);
        }
        // The last row gets the bottom inset instead of line spacing. A section without items
        // still takes its header height and both insets.
        y += rowHeight + inset.bottom;
    }
    flow->contentSize_ = {width, y};
    setNeedsDisplay(true);
}

// Works from a copy of the selection, so that items leaving it can be told apart before it is
// replaced. An empty request changes nothing.
void CollectionView::selectItemsAtIndexPaths(const std::set<IndexPath>& indexPaths, ScrollPosition) {
    std::set<IndexPath> selection = multiple_ ? selectedPaths_ : std::set<IndexPath>{};
    for (const auto& path : indexPaths)
        if (isValid(path)) selection.insert(path);
    // With single selection the last path in order wins: asking for items 1 and 3 of section 0
    // selects item 3.
    if (!multiple_ && selection.size() > 1) selection = {*selection.rbegin()};
    if (indexPaths.empty()) return;
    for (const auto& path : selectedPaths_)
        if (!selection.count(path)) itemAtIndexPath(path)->setSelected(false);
    selectedPaths_ = std::move(selection);
    for (const auto& path : selectedPaths_) itemAtIndexPath(path)->setSelected(true);
}

// Clears the selection from code: the delegate is not called and allowsEmpty_ is not consulted.
void CollectionView::deselectAll() {
    for (const auto& path : selectedPaths_)
        if (auto item = itemAtIndexPath(path)) item->setSelected(false);
    selectedPaths_.clear();
}

// The route for the user's choices, which reports only differences. Going from items {1, 2} to {2,
// 3} of a section deselects 1, selects 3 and leaves 2 alone. Paths passed in must name existing
// items, because the items are used unchecked.
void CollectionView::changePathSelection(std::set<IndexPath> selection) {
    std::set<IndexPath> added, removed;
    std::set_difference(selection.begin(), selection.end(), selectedPaths_.begin(), selectedPaths_.end(),
                        std::inserter(added, added.end()));
    std::set_difference(selectedPaths_.begin(), selectedPaths_.end(), selection.begin(), selection.end(),
                        std::inserter(removed, removed.end()));
    // Stored before the items and the delegate are called, so that they see the new selection if
    // they ask for it.
    selectedPaths_ = std::move(selection);
    for (const auto& path : removed) itemAtIndexPath(path)->setSelected(false);
    for (const auto& path : added) itemAtIndexPath(path)->setSelected(true);
    auto delegate = this->delegate();
    if (!delegate) return;
    if (!removed.empty()) delegate->collectionViewDidDeselectItemsAtIndexPaths(*this, removed);
    if (!added.empty()) delegate->collectionViewDidSelectItemsAtIndexPaths(*this, added);
}

void CollectionView::mouseDown(const Event& event) {
    // A flat list is clicked through userClicksItem; its presses go on as any view's.
    if (!dataSource()) {
        View::mouseDown(event);
        return;
    }
    if (!selectable_ || event.type() != Event::Type::leftMouseDown) return;
    // The event's location is in window coordinates, while the item frames are in this view's own.
    auto path = indexPathForItemAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (!path) {
        if (allowsEmpty_) changePathSelection({});
        return;
    }
    if (multiple_ && (event.modifierFlags() & EventModifierFlag::command)) {
        auto selection = selectedPaths_;
        if (selection.count(*path)) {
            // A command click on a selected item removes it, but the last one stays unless an
            // empty selection is allowed.
            if (selection.size() > 1 || allowsEmpty_) selection.erase(*path);
        } else {
            selection.insert(*path);
        }
        changePathSelection(std::move(selection));
        return;
    }
    // A plain click replaces the whole selection. On the only selected item it makes no
    // difference, so the delegate hears nothing.
    changePathSelection({*path});
}

// With a data source the press was handled in mouseDown and not passed to View, so its release is
// not passed on either.
void CollectionView::mouseUp(const Event& event) {
    if (!dataSource()) View::mouseUp(event);
}

}  // namespace platform
