/*
 * Turns the data source's row count and the delegate's heights and views into a stack of placed
 * cell views. The running sums in rowOffsets_ tie it together: rectOfRow reads them, and placing,
 * scrolling and highlighting go by rectOfRow, so offsets must be computed before views are placed.
 * reloadData rebuilds everything, while insertRows, removeRows and reloadRow touch a part and fall
 * back to a reload when cellViews_ does not match the rows. Clicks and selection calls change the
 * selection through changeSelection, which restyles cells and tells the delegate; reloads and
 * removals edit it silently.
 */
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

#include <algorithm>
#include <iterator>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

void TableView::didDecode(ArchiveDecoder& decoder) {
    View::didDecode(decoder);
    for (const auto& column : decoder.decodeObjects<TableColumn>("tableColumns")) addTableColumn(column);
    if (auto height = decoder.decodeIfPresent<double>("rowHeight")) setRowHeight(*height);
    const auto spacingWidth = decoder.decodeIfPresent<double>("intercellSpacingWidth");
    const auto spacingHeight = decoder.decodeIfPresent<double>("intercellSpacingHeight");
    // Both sides go in together, so the table tiles once for them. A missing side keeps its
    // present value: a width of 5 alone turns the default {3, 2} into {5, 2}.
    if (spacingWidth || spacingHeight)
        setIntercellSpacing(
            {spacingWidth.value_or(intercellSpacing().width), spacingHeight.value_or(intercellSpacing().height)});
    for (const auto& make : decoder.decodeObjectMakers("cellPrototypes")) {
        // Made once now, so that a broken prototype fails while the file loads.
        auto prototype = std::dynamic_pointer_cast<View>(make());
        if (!prototype || prototype->identifier().empty())
            decoder.failAt("cellPrototypes", "a cell prototype is a view with an identifier");
        registerCellFactory(prototype->identifier(), [make] { return std::dynamic_pointer_cast<View>(make()); });
    }
}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void TableView::reloadData() {
    auto source = dataSource();
    numberOfRows_ = source ? std::max<std::int64_t>(source->numberOfRowsInTableView(*this), 0) : 0;
    // A reload is no user's act: the delegate does not hear of rows that went.
    std::erase_if(selected_, [this](std::int64_t row) { return row >= numberOfRows_; });
    // When the row selected last is gone, the highest one still selected takes its place: with {1,
    // 4, 7} and 7 last, a shrink to 6 rows leaves 4.
    if (selectedRow_ >= numberOfRows_) selectedRow_ = selected_.empty() ? -1 : *selected_.rbegin();
    tile();
    makeCellViews();
}

double TableView::heightOfRow(std::int64_t row) {
    if (auto delegate = this->delegate()) {
        const double height = delegate->tableViewHeightOfRow(*this, row);
        if (height > 0) return height;
    }
    return rowHeight_;
}

void TableView::addTableColumn(const TableColumnPtr& column) {
    // Duplicates are judged by pointer, so two columns with the same identifier can both stay; a
    // lookup then finds the first.
    if (column && std::find(columns_.begin(), columns_.end(), column) == columns_.end()) columns_.push_back(column);
}

void TableView::removeTableColumn(const TableColumnPtr& column) { std::erase(columns_, column); }

TableColumnPtr TableView::tableColumnWithIdentifier(const std::string& identifier) const {
    for (const auto& column : columns_)
        if (column->identifier() == identifier) return column;
    return nullptr;
}

std::shared_ptr<View> TableView::viewAtColumnRow(std::int64_t column, std::int64_t row) const {
    // Checked against cellViews_ and not numberOfRows_, because a table without columns or a
    // delegate can have rows but no views.
    if (row < 0 || row >= static_cast<std::int64_t>(cellViews_.size())) return nullptr;
    const auto& views = cellViews_[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<std::int64_t>(views.size())) return nullptr;
    return views[static_cast<std::size_t>(column)];
}

bool TableView::isGroupRow(std::int64_t row) {
    auto delegate = this->delegate();
    return delegate && delegate->tableViewIsGroupRow(*this, row);
}

void TableView::sizeToFit() {
    double width = 0;
    for (const auto& column : columns_) width += column->width() + intercellSpacing_.width;
    setFrameSize({width, frame().size.height});
}

void TableView::makeCellViews() {
    std::vector<std::shared_ptr<View>> old;
    for (auto& views : cellViews_) std::move(views.begin(), views.end(), std::back_inserter(old));
    removeSubviews(old);
    cellViews_.clear();
    if (columns_.empty() || !delegate()) return;
    cellViews_.reserve(std::size_t(numberOfRows_));
    for (std::int64_t row = 0; row < numberOfRows_; ++row) cellViews_.push_back(makeRowViews(row));
    emphasizeSelectedCells();
}

std::vector<std::shared_ptr<View>> TableView::makeRowViews(std::int64_t row) {
    std::vector<std::shared_ptr<View>> views;
    auto delegate = this->delegate();
    if (!delegate) return views;
    views.reserve(columns_.size());
    for (const auto& column : columns_) {
        auto view = delegate->tableViewViewForTableColumn(*this, column, row);
        if (view) addSubview(view);
        // A null view is stored too, so that a view's index in the row stays its column's index.
        views.push_back(std::move(view));
    }
    placeRowViews(row, views);
    return views;
}

void TableView::placeRowViews(std::int64_t row, const std::vector<std::shared_ptr<View>>& views) {
    // Half the spacing lies on either side of a view. With the defaults, row 1 starts at 26 and is
    // 26 tall; its first view sits at x 1.5 and y 27 and is 24 tall.
    const Rect rowRect = rectOfRow(row);
    double x = intercellSpacing_.width / 2;
    for (std::size_t column = 0; column < columns_.size() && column < views.size(); ++column) {
        if (const auto& view = views[column])
            view->setFrame({x, rowRect.minY() + intercellSpacing_.height / 2, columns_[column]->width(),
                            rowRect.height() - intercellSpacing_.height});
        x += columns_[column]->width() + intercellSpacing_.width;
    }
}

bool TableView::hasEveryRowsViews() const {
    return !columns_.empty() && delegate() && std::int64_t(cellViews_.size()) == numberOfRows_;
}

void TableView::insertRows(std::int64_t first, std::int64_t count) {
    if (count <= 0 || first < 0 || first > numberOfRows_) return;
    // This has to come before numberOfRows_ changes, since it compares that count with cellViews_.
    // A reload asks the data source for the new count itself.
    if (!hasEveryRowsViews()) return reloadData();
    numberOfRows_ += count;
    auto shifted = [&](std::int64_t row) { return row >= first ? row + count : row; };
    std::set<std::int64_t> selection;
    // Shifting keeps the ascending order, so the end is the right hint. Two rows inserted at 3
    // turn {1, 3, 5} into {1, 5, 7}.
    for (std::int64_t row : selected_) selection.insert(selection.end(), shifted(row));
    selected_ = std::move(selection);
    if (selectedRow_ >= 0) selectedRow_ = shifted(selectedRow_);
    cellViews_.insert(cellViews_.begin() + first, std::size_t(count), {});
    // The empty entries just added keep cellViews_ in step with the new row numbers. Offsets are
    // redone from the first new row, but only views below the new rows move; the new ones are made
    // afterwards, when makeRowViews can place them by those offsets.
    retileFrom(first + count, first);
    for (std::int64_t row = first; row < first + count; ++row) {
        cellViews_[std::size_t(row)] = makeRowViews(row);
        emphasizeRow(row);
    }
}

void TableView::removeRows(std::int64_t first, std::int64_t count) {
    if (first < 0 || first >= numberOfRows_) return;
    // A count past the end is cut: 5 rows from row 8 of 10 removes 2.
    count = std::min(count, numberOfRows_ - first);
    if (count <= 0) return;
    if (!hasEveryRowsViews()) return reloadData();
    numberOfRows_ -= count;
    std::set<std::int64_t> selection;
    for (std::int64_t row : selected_)
        if (row < first || row >= first + count) selection.insert(selection.end(), row >= first ? row - count : row);
    selected_ = std::move(selection);
    // Below the removed rows, the row selected last moves up; among them, it gives way to the
    // highest row still selected; above them, or at -1, it stays.
    if (selectedRow_ >= first + count)
        selectedRow_ -= count;
    else if (selectedRow_ >= first)
        selectedRow_ = selected_.empty() ? -1 : *selected_.rbegin();
    std::vector<std::shared_ptr<View>> old;
    for (auto row = cellViews_.begin() + first; row != cellViews_.begin() + first + count; ++row)
        std::move(row->begin(), row->end(), std::back_inserter(old));
    removeSubviews(old);
    cellViews_.erase(cellViews_.begin() + first, cellViews_.begin() + first + count);
    retileFrom(first, first);
}

void TableView::reloadRow(std::int64_t row) {
    if (row < 0 || row >= numberOfRows_) return;
    if (!hasEveryRowsViews()) return reloadData();
    removeSubviews(cellViews_[std::size_t(row)]);
    // The new views are placed by the offsets of the last tiling; the row's height is not asked
    // for again.
    cellViews_[std::size_t(row)] = makeRowViews(row);
    emphasizeRow(row);
}

void TableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    for (auto& [name, existing] : factories_)
        if (name == identifier) {
            existing = std::move(factory);
            return;
        }
    factories_.emplace_back(identifier, std::move(factory));
}

std::shared_ptr<View> TableView::makeView(const std::string& identifier) const {
    // Calling an empty std::function would throw, so a factory registered empty gives no view.
    for (const auto& [name, factory] : factories_)
        if (name == identifier) return factory ? factory() : nullptr;
    return nullptr;
}

void TableView::emphasizeSelectedCells() {
    for (std::size_t row = 0; row < cellViews_.size(); ++row) emphasizeRow(std::int64_t(row));
}

void TableView::emphasizeRow(std::int64_t row) {
    if (row < 0 || std::size_t(row) >= cellViews_.size()) return;
    for (const auto& view : cellViews_[std::size_t(row)])
        if (auto cell = std::dynamic_pointer_cast<TableCellView>(view))
            cell->setBackgroundStyle(isRowSelected(row) ? BackgroundStyle::emphasized : BackgroundStyle::normal);
}

void TableView::changeSelection(std::set<std::int64_t> rows, std::int64_t last) {
    if (rows == selected_ && last == selectedRow_) return;
    // Compared before the move, which leaves rows without a dependable value.
    const bool changed = rows != selected_;
    selected_ = std::move(rows);
    selectedRow_ = selected_.empty() ? -1 : last;
    emphasizeSelectedCells();
    // The delegate hears only when the set differs, and after the new state is in place, so it can
    // read it. If {2, 5} stays selected and only the last row goes from 5 to 2, selectedRow_
    // changes without a call.
    if (changed)
        if (auto delegate = this->delegate()) delegate->tableViewSelectionDidChange(*this);
}

void TableView::setAllowsMultipleSelection(bool value) {
    allowsMultipleSelection_ = value;
    if (!value && selected_.size() > 1) changeSelection({selectedRow_}, selectedRow_);
}

bool TableView::selectRow(std::int64_t row) {
    if (row < 0 || row >= numberOfRows_) return false;
    auto delegate = this->delegate();
    if (delegate && !delegate->tableViewShouldSelectRow(*this, row)) return false;
    // A row that is already the only one selected changes nothing here and the delegate is not
    // told, yet the answer is still true.
    changeSelection({row}, row);
    return true;
}

void TableView::selectRowIndexes(const std::vector<std::int64_t>& rows, bool byExtendingSelection) {
    std::set<std::int64_t> selection = byExtendingSelection ? selected_ : std::set<std::int64_t>{};
    std::int64_t last = byExtendingSelection ? selectedRow_ : -1;
    auto delegate = this->delegate();
    for (std::int64_t row : rows) {
        if (row < 0 || row >= numberOfRows_) continue;
        if (delegate && !delegate->tableViewShouldSelectRow(*this, row)) continue;
        // Clearing waits for an accepted row, so refused rows cannot empty a selection being
        // extended. Given {2, 5}, both allowed, only 5 stays. When replacing, a list with no
        // accepted row does empty the selection.
        if (!allowsMultipleSelection_) selection.clear();
        selection.insert(row);
        last = row;
    }
    changeSelection(std::move(selection), last);
}

void TableView::deselectAll(const std::shared_ptr<Object>&) { changeSelection({}, -1); }

void TableView::userClicksRow(std::int64_t row, bool extend) {
    // Set before the selection changes, so that a delegate told of the change can already read the
    // clicked row.
    clickedRow_ = row >= 0 && row < numberOfRows_ ? row : -1;
    if (clickedRow_ < 0) {
        if (!extend) deselectAll(nullptr);
        return;
    }
    if (extend && allowsMultipleSelection_) {
        if (isRowSelected(row)) {
            auto rows = selected_;
            rows.erase(row);
            const std::int64_t last = rows.empty() ? -1 : *rows.rbegin();
            changeSelection(std::move(rows), last);
        } else {
            // Adding a row asks the delegate for permission; taking one out above does not.
            selectRowIndexes({row}, true);
        }
        return;
    }
    selectRow(row);
}

void TableView::userDoubleClicksRow(std::int64_t row) {
    userClicksRow(row);
    // The action goes out for a double click on no row as well; its receiver can tell by
    // clickedRow() being -1.
    if (doubleAction_.empty()) return;
    auto self = shared_from_this();
    if (auto target = target_.lock()) {
        if (target->respondsTo(doubleAction_)) target->perform(doubleAction_, {self});
        return;
    }
    // A target that was set and is gone takes nothing; without one the
    // action travels the responder chain.
    if (hasTarget_) return;
    if (auto window = this->window()) window->firstResponder()->tryToPerform(doubleAction_, self);
}

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    tile();
}

void TableView::setIntercellSpacing(Size spacing) {
    intercellSpacing_ = spacing;
    tile();
}

void TableView::tile() {
    offsetRowsFrom(0);
    setFrameSize({frame().size.width, rowOffsets_.back()});
}

void TableView::offsetRowsFrom(std::int64_t first) {
    // Cuts the list back to the offset of `first`, then adds one end per row, so it is one longer
    // than the rows. Three default rows give {0, 26, 52, 78}; starting from 1 keeps {0, 26} and
    // computes the rest. `first` must be no more than the rows already tiled, or resize would fill
    // in zeros.
    rowOffsets_.resize(std::size_t(first) + 1);
    rowOffsets_.reserve(std::size_t(numberOfRows_) + 1);
    for (std::int64_t row = first; row < numberOfRows_; ++row)
        rowOffsets_.push_back(rowOffsets_.back() + heightOfRow(row) + intercellSpacing_.height);
}

void TableView::retileFrom(std::int64_t moved, std::int64_t first) {
    offsetRowsFrom(first);
    // The table places its cell views itself: its new height moves them,
    // not their autoresizing.
    const bool autoresizes = autoresizesSubviews();
    setAutoresizesSubviews(false);
    setFrameSize({frame().size.width, rowOffsets_.back()});
    setAutoresizesSubviews(autoresizes);
    for (auto row = std::size_t(moved); row < cellViews_.size(); ++row)
        placeRowViews(std::int64_t(row), cellViews_[row]);
}

Rect TableView::rectOfRow(std::int64_t row) const {
    // While the offsets are being rebuilt they are fewer than the rows need. A delegate that asks
    // for a rectangle from within its height call gets the zero one for rows not reached yet.
    if (row < 0 || row >= numberOfRows_ || row + 1 >= static_cast<std::int64_t>(rowOffsets_.size())) return {};
    const double top = rowOffsets_[std::size_t(row)];
    return {bounds().minX(), top, bounds().width(), rowOffsets_[std::size_t(row) + 1] - top};
}

void TableView::scrollRowToVisible(std::int64_t row) {
    Rect rect = rectOfRow(row);
    if (!rect.isEmpty()) scrollRectToVisible(rect);
}

void TableView::draw(Rect, GraphicsContext&) {
    for (std::int64_t row : selected_) drawing::fillRect(rectOfRow(row), *Color::selectedContentBackground());
}

}  // namespace platform
