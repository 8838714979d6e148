/*
 * Flattens a data source's tree into a list of visible rows and shows that list as a table, with
 * its views, selection, clicks and drags. A reload walks the expanded items into rows_, has the
 * table read its row count from the outline itself, then makes the row views, which share the
 * rows' indexes. Expanding and collapsing only change the set of expanded items and then reload,
 * so row numbers hold only until the next reload, while items keep their identity. Clicks and
 * drags start from a row number and look up its item before the data source or delegate is asked.
 */
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// Trees deeper than this are cut off rather than walked without end (a data
// source whose item is its own child).
constexpr int maximumDepth = 256;

}  // namespace

void OutlineView::setOutlineDataSource(const std::shared_ptr<OutlineViewDataSource>& source) {
    outlineDataSource_ = source;
    reloadOutline();
}

// Walks depth first, so each item is followed directly by its visible descendants: root children A
// (expanded, with child A1) and B give A at level 0, A1 at level 1, B at level 0.
void OutlineView::appendChildren(const ObjectPtr& item, std::int64_t level, std::vector<Row>& rows, int depth) {
    auto source = outlineDataSource();
    if (!source || depth > maximumDepth) return;
    const auto count = std::max<std::int64_t>(0, source->outlineViewNumberOfChildrenOfItem(*this, item));
    for (std::int64_t index = 0; index < count; ++index) {
        auto child = source->outlineViewChildOfItem(*this, index, item);
        rows.push_back({child, item, level});
        // A null child still takes a row but is never descended into, because null stands for the
        // root and would start the whole tree again.
        if (child && isItemExpanded(child)) appendChildren(child, level + 1, rows, depth + 1);
    }
}

void OutlineView::reloadOutline() {
    std::erase_if(expanded_, [](const auto& entry) { return entry.expired(); });
    // Built aside and moved in at the end, so a data source that asks the outline about its rows
    // during the walk still sees the previous, complete list.
    std::vector<Row> rows;
    appendChildren(nullptr, 0, rows, 0);
    rows_ = std::move(rows);
    // The first reload makes the outline its own table data source; shared_from_this needs the
    // outline to be held by a shared_ptr by then.
    if (dataSource().get() != static_cast<TableViewDataSource*>(this))
        setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
    else
        reloadData();
    makeRowViews();
    // The selection is a row number, so it is cleared when that row is gone: with row 5 selected
    // and 4 rows left, it becomes noRow and the delegate is told.
    if (selectedRow_ >= static_cast<std::int64_t>(rows_.size())) selectRow(noRow);
}

// Without a delegate rowViews_ stays empty while rows_ may not be. A delegate set later gets its
// views at the next reload.
void OutlineView::makeRowViews() {
    removeSubviews(rowViews_);
    rowViews_.clear();
    auto del = delegate();
    if (!del) return;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        auto view = del->outlineViewViewForItem(*this, rows_[row].item);
        if (view) {
            // Each level further in by the indentation.
            const Rect rect = rectOfRow(static_cast<std::int64_t>(row));
            // Capped at the row's width so that the view's width cannot go below zero: level 3 at
            // 16 points in a row 40 wide indents by 40, not 48.
            const double indent = std::min(rect.width(), static_cast<double>(rows_[row].level) * indentation_);
            view->setFrame({{rect.minX() + indent, rect.minY()}, {rect.width() - indent, rect.height()}});
            addSubview(view);
        }
        // Stored even when null, to keep the index equal to the row number.
        rowViews_.push_back(std::move(view));
    }
}

std::shared_ptr<View> OutlineView::viewAtRow(std::int64_t row) const {
    if (row < 0 || row >= static_cast<std::int64_t>(rowViews_.size())) return nullptr;
    return rowViews_[static_cast<std::size_t>(row)];
}

bool OutlineView::isGroupRow(std::int64_t row) {
    auto del = delegate();
    auto item = itemAtRow(row);
    return del && item && del->outlineViewIsGroupItem(*this, item);
}

bool OutlineView::selectRow(std::int64_t row) {
    if (row < noRow || row >= static_cast<std::int64_t>(rows_.size())) return false;
    auto del = delegate();
    // Asked before the check for an unchanged row, so a click on the selected row also answers
    // false if the delegate now refuses it. Clearing is never refused.
    if (row != noRow && del && !del->outlineViewShouldSelectItem(*this, itemAtRow(row))) return false;
    if (row == selectedRow_) return true;
    selectedRow_ = row;
    if (del) del->outlineViewSelectionDidChange(*this);
    return true;
}

void OutlineView::draw(Rect, GraphicsContext& context) {
    const Rect selected = rectOfRow(selectedRow_);
    if (selected.isEmpty()) return;
    Appearance::performAsCurrentDrawing(effectiveAppearance(), [&] {
        if (context.setFillColor(*Color::selectedContentBackground()->withAlphaComponent(0.35))) context.fill(selected);
    });
}

// Unlike selectRow, a row out of range clears the selection: with 3 rows, setSelectedRow(3) leaves
// none selected, while selectRow(3) changes nothing and answers false.
void OutlineView::setSelectedRow(std::int64_t row) {
    if (row < 0 || row >= static_cast<std::int64_t>(rows_.size())) row = noRow;
    if (row == selectedRow_) return;
    selectedRow_ = row;
    if (auto del = delegate()) del->outlineViewSelectionDidChange(*this);
}

void OutlineView::userClicksRow(std::int64_t row) {
    if (!enabled_) return;
    // Set before the selection and the action, so that both the delegate and the action's receiver
    // can read the clicked row. The action is sent even when the row is refused or the click hit
    // the empty part.
    clickedRow_ = row >= 0 && row < static_cast<std::int64_t>(rows_.size()) ? row : noRow;
    if (clickedRow_ != noRow) selectRow(clickedRow_);
    if (action_.empty()) return;
    auto self = shared_from_this();
    // A target that does not respond ends the matter; the window's responders are tried only when
    // there is no target.
    if (auto receiver = target()) {
        if (receiver->respondsTo(action_)) receiver->perform(action_, {self});
    } else if (auto window = this->window()) {
        window->firstResponder()->tryToPerform(action_, self);
    }
}

std::int64_t OutlineView::rowAtPoint(Point point) const {
    for (std::int64_t row = 0; row < static_cast<std::int64_t>(rows_.size()); ++row) {
        const Rect rect = rectOfRow(row);
        // The far edges are excluded, so a point on a shared border belongs to one row: with rows
        // at 0 to 16 and 16 to 32, y = 16 is row 1.
        if (point.y >= rect.minY() && point.y < rect.maxY() && point.x >= rect.minX() && point.x < rect.maxX())
            return row;
    }
    return noRow;
}

std::int64_t OutlineView::rowForView(const std::shared_ptr<View>& view) const {
    if (!view) return noRow;
    for (std::size_t row = 0; row < rowViews_.size(); ++row)
        if (rowViews_[row] && view->isDescendantOf(*rowViews_[row])) return static_cast<std::int64_t>(row);
    return noRow;
}

bool OutlineView::userStartsDraggingRows(const std::vector<std::int64_t>& rows) {
    auto source = outlineDataSource();
    if (!enabled_ || !source || rows.empty()) return false;
    std::vector<ObjectPtr> items;
    for (auto row : rows) {
        auto item = itemAtRow(row);
        // One row without an item refuses the whole drag, before the pasteboard is fetched.
        if (!item) return false;
        items.push_back(std::move(item));
    }
    auto pasteboard = Pasteboard::drag();
    return source->outlineViewWriteItemsToPasteboard(*this, items, *pasteboard);
}

bool OutlineView::userDrops(const PasteboardPtr& pasteboard, const ObjectPtr& proposedItem,
                            std::int64_t proposedChildIndex) {
    auto source = outlineDataSource();
    if (!source || !pasteboard || !pasteboard->availableTypeFromArray(registeredDraggedTypes())) return false;
    // Holds a value only while the data source validates, which is the only time setDropItem has
    // an effect. If A at 2 is proposed and the source calls setDropItem(A, -1), the drop is
    // accepted onto A itself.
    dropTarget_.emplace(proposedItem, proposedChildIndex);
    const auto operation = source->outlineViewValidateDrop(*this, *pasteboard, proposedItem, proposedChildIndex);
    const auto [item, childIndex] = *dropTarget_;
    dropTarget_.reset();
    if (operation == 0) return false;
    return source->outlineViewAcceptDrop(*this, *pasteboard, item, childIndex);
}

void OutlineView::setDropItem(const ObjectPtr& item, std::int64_t childIndex) {
    if (dropTarget_) *dropTarget_ = {item, childIndex};
}

void OutlineView::mouseDown(const Event& event) {
    pressedRow_ = rowAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
}

void OutlineView::mouseDragged(const Event&) {
    const auto row = pressedRow_;
    // Cleared before the drag starts, so further drag events of the same press do not start
    // another.
    pressedRow_ = noRow;
    if (row == noRow || !userStartsDraggingRows({row})) return;
    // The drag session: the user lets the rows go somewhere, or nowhere.
    const auto answer = Application::shared()->user().next<OutlineDropAnswer>("a drag of outline rows");
    if (!answer.dropped) return;
    // Stays null for noRow, which means the root; a row that no longer has an item drops nothing.
    ObjectPtr target;
    if (answer.row != noRow) {
        target = itemAtRow(answer.row);
        if (!target) return;
    }
    userDrops(Pasteboard::drag(), target, answer.childIndex);
}

double OutlineView::heightOfRow(std::int64_t row) {
    if (auto del = delegate(); del && row >= 0 && row < static_cast<std::int64_t>(rows_.size())) {
        const double height = del->outlineViewHeightOfRowByItem(*this, rows_[std::size_t(row)].item);
        if (height > 0) return height;
    }
    return TableView::heightOfRow(row);
}

ObjectPtr OutlineView::itemAtRow(std::int64_t row) const {
    if (row < 0 || row >= static_cast<std::int64_t>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(row)].item;
}

std::int64_t OutlineView::rowForItem(const ObjectPtr& item) const {
    // Null is never found, even if a row holds a null item.
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (item && rows_[row].item == item) return static_cast<std::int64_t>(row);
    return -1;
}

std::int64_t OutlineView::levelForItem(const ObjectPtr& item) const {
    auto row = rowForItem(item);
    return row < 0 ? -1 : rows_[static_cast<std::size_t>(row)].level;
}

// Null both for the root's children and for an item that is not visible; levelForItem tells them
// apart with 0 and -1.
ObjectPtr OutlineView::parentForItem(const ObjectPtr& item) const {
    auto row = rowForItem(item);
    return row < 0 ? nullptr : rows_[static_cast<std::size_t>(row)].parent;
}

bool OutlineView::isExpandable(const ObjectPtr& item) {
    auto source = outlineDataSource();
    return source && item && source->outlineViewIsItemExpandable(*this, item);
}

bool OutlineView::isItemExpanded(const ObjectPtr& item) const { return item && expanded_.contains(item); }

void OutlineView::expandItem(const ObjectPtr& item, bool expandChildren) {
    if (markExpanded(item, expandChildren, 0)) reloadKeepingSelectedItem();
}

bool OutlineView::markExpanded(const ObjectPtr& item, bool expandChildren, int depth) {
    if (!isExpandable(item) || depth > maximumDepth) return false;
    if (auto del = delegate(); del && !del->outlineViewShouldExpandItem(*this, item)) return false;
    expanded_.insert(item);
    if (expandChildren) {
        // The whole subtree is marked first and shown once: one reload, not
        // one for every group below.
        auto source = outlineDataSource();
        const auto count = source->outlineViewNumberOfChildrenOfItem(*this, item);
        for (std::int64_t index = 0; index < count; ++index) {
            auto child = source->outlineViewChildOfItem(*this, index, item);
            // Children already expanded are not entered again, which also ends the walk on a
            // cycle: with A holding B and B holding A, the second A is skipped. A child that is
            // refused leaves its siblings unaffected.
            if (child && child != item && !isItemExpanded(child)) markExpanded(child, true, depth + 1);
        }
    }
    return true;
}

void OutlineView::collapseItem(const ObjectPtr& item) {
    // Only this item is removed; expanded items below it stay in the set and show expanded again
    // when it is reopened.
    if (item) expanded_.erase(item);
    reloadKeepingSelectedItem();
}

void OutlineView::reloadKeepingSelectedItem() {
    // Taken before the reload, since the old row number may mean another item afterwards. With B
    // selected at row 1, expanding A above it with two children moves the selection to row 3.
    auto selected = itemAtRow(selectedRow_);
    reloadOutline();
    if (!selected) return;
    // The rows moved under the selection; the item stays selected while it
    // still shows.
    const auto row = rowForItem(selected);
    // Goes through setSelectedRow so that the delegate cannot refuse the move; an item now hidden
    // gives -1, which clears the selection.
    if (row != selectedRow_) setSelectedRow(row);
}

}  // namespace platform
