/*
 * Keeps a table's row count, selection and frame height in step with its data source. A reload
 * asks for the count, drops a selection that no longer fits and retiles; changing the row height
 * or spacing retiles too. Row rectangles use the same stride as the frame height, so the two must
 * change together.
 */
#include <OrvexSDKKit/platform/ui/TableView.h>

#include <algorithm>

namespace platform {

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void TableView::reloadData() {
    auto source = dataSource();
    numberOfRows_ = source ? std::max<std::int64_t>(source->numberOfRowsInTableView(*this), 0) : 0;
    // If row 3 was selected and 3 rows remain, 3 >= 3 clears the selection. The delegate is not
    // told here.
    if (selectedRow_ >= numberOfRows_) selectedRow_ = -1;
    tile();
}

double TableView::heightOfRow(std::int64_t row) {
    if (auto delegate = this->delegate()) {
        const double height = delegate->tableViewHeightOfRow(*this, row);
        if (height > 0) return height;
    }
    return rowHeight_;
}

bool TableView::selectRow(std::int64_t row) {
    if (row < 0 || row >= numberOfRows_) return false;
    auto delegate = this->delegate();
    if (delegate && !delegate->tableViewShouldSelectRow(*this, row)) return false;
    // Set before the delegate is told, so that it reads the new row from selectedRow().
    selectedRow_ = row;
    if (delegate) delegate->tableViewSelectionDidChange(*this);
    return true;
}

void TableView::deselectAll(const std::shared_ptr<Object>&) {
    if (selectedRow_ < 0) return;
    selectedRow_ = -1;
    if (auto delegate = this->delegate()) delegate->tableViewSelectionDidChange(*this);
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
    setFrameSize({frame().size.width, static_cast<double>(numberOfRows_) * (rowHeight_ + intercellSpacing_.height)});
}

Rect TableView::rectOfRow(std::int64_t row) const {
    if (row < 0 || row >= numberOfRows_) return {};
    // With the default 24 and 2 the stride is 26, so row 2 starts at 52.
    const double stride = rowHeight_ + intercellSpacing_.height;
    return {bounds().minX(), static_cast<double>(row) * stride, bounds().width(), stride};
}

void TableView::scrollRowToVisible(std::int64_t row) {
    Rect rect = rectOfRow(row);
    if (!rect.isEmpty()) scrollRectToVisible(rect);
}

}  // namespace platform
