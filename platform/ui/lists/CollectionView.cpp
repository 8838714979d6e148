/*
 * Shows a flat list of content objects as a grid of items, or passes the reload on to sections
 * when there is a data source. In the flat case reloadData builds the items, trims the selection,
 * passes it to the items and calls tile, which sets their frames from the column count. Clicks go
 * through changeSelection, which tells both items and delegate, while setSelectionIndexes tells
 * the items alone. The item indexes used for selection and layout are positions in items_.
 */
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/views/detail/RelayoutSetter.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// What a flat collection view and a flow layout both read: the item size,
// the spacings and the section insets.
struct FlowMetrics {
    // Both callers fill these fields by position, and the two spacings share a type, so swapping
    // their order would compile and exchange the spacings.
    Size itemSize;
    double interitemSpacing;
    double lineSpacing;
    EdgeInsets sectionInset;
};

// The metrics passed in serve as defaults: a key missing from the archive leaves that one number
// as it was.
FlowMetrics decodeFlowMetrics(ArchiveDecoder& decoder, FlowMetrics metrics) {
    metrics.itemSize.width = decoder.decodeIfPresent<double>("itemWidth").value_or(metrics.itemSize.width);
    metrics.itemSize.height = decoder.decodeIfPresent<double>("itemHeight").value_or(metrics.itemSize.height);
    metrics.interitemSpacing =
        decoder.decodeIfPresent<double>("minimumInteritemSpacing").value_or(metrics.interitemSpacing);
    metrics.lineSpacing = decoder.decodeIfPresent<double>("minimumLineSpacing").value_or(metrics.lineSpacing);
    auto& insets = metrics.sectionInset;
    insets.top = decoder.decodeIfPresent<double>("sectionInsetTop").value_or(insets.top);
    insets.left = decoder.decodeIfPresent<double>("sectionInsetLeft").value_or(insets.left);
    insets.bottom = decoder.decodeIfPresent<double>("sectionInsetBottom").value_or(insets.bottom);
    insets.right = decoder.decodeIfPresent<double>("sectionInsetRight").value_or(insets.right);
    return metrics;
}

}  // namespace

void CollectionViewItem::didDecode(ArchiveDecoder& decoder) {
    ViewController::didDecode(decoder);
    if (auto field = decoder.decodeObjectIfPresent<TextField>("textField")) setTextField(field);
}

CollectionViewFlowLayout::CollectionViewFlowLayout(ArchiveDecoder& decoder) {
    const auto metrics = decodeFlowMetrics(decoder, {itemSize_, interitemSpacing_, lineSpacing_, sectionInset_});
    itemSize_ = metrics.itemSize;
    interitemSpacing_ = metrics.interitemSpacing;
    lineSpacing_ = metrics.lineSpacing;
    sectionInset_ = metrics.sectionInset;
    // The header size is read here because the shared metrics do not carry it; the collection view
    // does not take these two keys.
    headerReferenceSize_.width =
        decoder.decodeIfPresent<double>("headerReferenceWidth").value_or(headerReferenceSize_.width);
    headerReferenceSize_.height =
        decoder.decodeIfPresent<double>("headerReferenceHeight").value_or(headerReferenceSize_.height);
}

void CollectionView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    // The current settings go in as defaults, so the setters below write back the same value where
    // the archive has no key.
    const auto metrics = decodeFlowMetrics(
        decoder, {itemSize(), minimumInteritemSpacing(), minimumLineSpacing(), sectionInset()});
    setItemSize(metrics.itemSize);
    setMinimumInteritemSpacing(metrics.interitemSpacing);
    setMinimumLineSpacing(metrics.lineSpacing);
    setSectionInset(metrics.sectionInset);
    if (auto value = decoder.decodeIfPresent<bool>("selectable")) setSelectable(*value);
    if (auto value = decoder.decodeIfPresent<bool>("allowsMultipleSelection")) setAllowsMultipleSelection(*value);
    if (auto value = decoder.decodeIfPresent<bool>("allowsEmptySelection")) setAllowsEmptySelection(*value);
    if (auto layout = decoder.decodeObjectIfPresent<CollectionViewLayout>("collectionViewLayout"))
        setCollectionViewLayout(layout);
}

void CollectionView::setContent(std::vector<std::any> content) {
    content_ = std::move(content);
    // The old indexes would name other objects now.
    selection_.clear();
    reloadData();
}

// Without a data source, the items are rebuilt from content_ on each call, so item pointers held
// from before no longer belong to the view.
void CollectionView::reloadData() {
    if (dataSource()) {
        reloadSections();
        return;
    }
    std::vector<std::shared_ptr<View>> old;
    for (const auto& item : items_)
        if (item->isViewLoaded()) old.push_back(item->view());
    removeSubviews(old);
    items_.clear();
    for (const auto& object : content_) {
        // Without a maker, a plain item is used. When the maker returns null the object is skipped
        // and later items move up: if the second of three objects gets none, index 1 is the third
        // object's item.
        auto item = maker_ ? maker_() : std::make_shared<CollectionViewItem>();
        if (!item) continue;
        // An item with neither a view nor a nib name gets an empty view, so that there is
        // something to add and place.
        if (!item->isViewLoaded() && item->nibName().empty()) item->setView(std::make_shared<View>());
        // In place before it learns its object, so that whatever the item
        // does then (selecting itself) finds it among the items.
        addSubview(item->view());
        items_.push_back(item);
        item->setRepresentedObject(object);
    }
    // Indexes past the new end are dropped before the items are told, so a selection of {1, 4}
    // over three items becomes {1}. The delegate does not hear of this.
    std::erase_if(selection_, [&](std::int64_t index) { return index >= numberOfItems(); });
    updateItemSelection();
    tile();
}

CollectionViewItemPtr CollectionView::itemAtIndex(std::int64_t index) const {
    if (index < 0 || index >= numberOfItems()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

// Compares pointers, not represented objects; an item that is not here, such as one from before a
// reload, gives -1.
std::int64_t CollectionView::indexOfItem(const CollectionViewItemPtr& item) const {
    auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : found - items_.begin();
}

ORVEX_RELAYOUT_SETTER(CollectionView, setItemSize, itemSize_, Size, tile)
ORVEX_RELAYOUT_SETTER(CollectionView, setMinimumInteritemSpacing, interitemSpacing_, double, tile)
ORVEX_RELAYOUT_SETTER(CollectionView, setMinimumLineSpacing, lineSpacing_, double, tile)
ORVEX_RELAYOUT_SETTER(CollectionView, setSectionInset, sectionInset_, EdgeInsets, tile)

std::int64_t CollectionView::columnsPerRow() const {
    // A row of n items has n - 1 gaps, so one spacing is added to the room before dividing. With
    // room 290, items 90 wide and spacing 10, 300 / 100 gives 3 columns, which fit exactly; 290 /
    // 100 would give 2. A view too narrow for one item still gets one column.
    const double room = bounds().width() - sectionInset_.left - sectionInset_.right;
    if (itemSize_.width <= 0) return 1;
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::floor((room + interitemSpacing_) / (itemSize_.width + interitemSpacing_))));
}

// Items fill a row from the left before the next row starts. With 3 columns, index 4 is row 1,
// column 1; with a left inset of 10, items 90 wide and spacing 10, its x is 110. An index out of
// range gives an empty rectangle.
Rect CollectionView::frameForItemAtIndex(std::int64_t index) const {
    if (index < 0 || index >= numberOfItems()) return {};
    const auto columns = columnsPerRow();
    const auto row = index / columns, column = index % columns;
    return {sectionInset_.left + double(column) * (itemSize_.width + interitemSpacing_),
            sectionInset_.top + double(row) * (itemSize_.height + lineSpacing_), itemSize_.width, itemSize_.height};
}

void CollectionView::tile() {
    for (std::int64_t index = 0; index < numberOfItems(); ++index)
        items_[std::size_t(index)]->view()->setFrame(frameForItemAtIndex(index));
    // As the document of a scroll view it is as tall as its rows, and at
    // least as tall as what the scroll view shows.
    if (auto scroll = enclosingScrollView(); scroll && scroll->documentView().get() == this) {
        // The last item lies in the lowest row, so its foot plus the bottom inset is the height of
        // the content. If that is 190 and the scroll view shows 200, the height is 200; content of
        // 250 gives 250.
        double height = scroll->contentView()->bounds().height();
        if (numberOfItems() > 0)
            height = std::max(height, frameForItemAtIndex(numberOfItems() - 1).maxY() + sectionInset_.bottom);
        // The base class's method is called directly because the override below would run tile
        // again from inside itself. The width stays the same, so the columns just worked out still
        // hold.
        if (height != frame().height()) View::setFrameSize({frame().width(), height});
    }
    setNeedsDisplay(true);
}

// The base class takes the new size first, since the column count is worked out from the view's
// bounds.
void CollectionView::setFrameSize(Size size) {
    View::setFrameSize(size);
    if (!sections_.empty())
        layoutSections();
    else
        tile();
}

// Works out the difference between the old and new selections, so that only items whose state
// changes are told. Going from {1, 2} to {2, 3} deselects 1 and selects 3, and item 2 hears
// nothing. An unchanged selection reaches neither items nor delegate.
void CollectionView::changeSelection(std::set<std::int64_t> selection) {
    std::erase_if(selection, [&](std::int64_t index) { return index < 0 || index >= numberOfItems(); });
    std::set<std::int64_t> added, removed;
    std::set_difference(selection.begin(), selection.end(), selection_.begin(), selection_.end(),
                        std::inserter(added, added.end()));
    std::set_difference(selection_.begin(), selection_.end(), selection.begin(), selection.end(),
                        std::inserter(removed, removed.end()));
    // Replaced after both differences are taken, as they need the old set, but before any item is
    // told, so that an item or delegate asking for the selection sees the new one.
    selection_ = std::move(selection);
    for (auto index : removed) items_[std::size_t(index)]->setSelected(false);
    for (auto index : added) items_[std::size_t(index)]->setSelected(true);
    auto delegate = this->delegate();
    if (!delegate) return;
    if (!removed.empty()) delegate->collectionViewDidDeselectItemsAtIndexes(*this, removed);
    if (!added.empty()) delegate->collectionViewDidSelectItemsAtIndexes(*this, added);
}

// Indexes out of range are dropped without complaint. The delegate is not told, which sets this
// apart from a click.
void CollectionView::setSelectionIndexes(std::set<std::int64_t> indexes) {
    std::erase_if(indexes, [&](std::int64_t index) { return index < 0 || index >= numberOfItems(); });
    selection_ = indexes;
    updateItemSelection();
}

void CollectionView::updateItemSelection() {
    // Only items whose state changes hear of it: an item may answer its
    // selection by setting the view's selection again.
    for (std::int64_t index = 0; index < numberOfItems(); ++index) {
        const bool selected = selection_.count(index) != 0;
        if (items_[std::size_t(index)]->isSelected() != selected) items_[std::size_t(index)]->setSelected(selected);
    }
}

// The command key matters only when multiple selection is allowed: it then toggles the clicked
// item and keeps the rest. Any other click leaves the clicked item as the sole selection.
void CollectionView::userClicksItem(std::int64_t index, bool commandKey) {
    if (!selectable_ || index < 0 || index >= numberOfItems()) return;
    if (multiple_ && commandKey) {
        auto selection = selection_;
        if (selection.count(index)) {
            // The last selected item stays when an empty selection is not allowed; changeSelection
            // then gets the same set and tells no one.
            if (selection.size() > 1 || allowsEmpty_) selection.erase(index);
        } else {
            selection.insert(index);
        }
        changeSelection(std::move(selection));
        return;
    }
    changeSelection({index});
}

void CollectionView::userClicksBackground() {
    if (selectable_ && allowsEmpty_) changeSelection({});
}

}  // namespace platform
