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
    tile();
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
    const double stride = rowHeight_ + intercellSpacing_.height;
    return {bounds().minX(), static_cast<double>(row) * stride, bounds().width(), stride};
}

void TableView::scrollRowToVisible(std::int64_t row) {
    Rect rect = rectOfRow(row);
    if (!rect.isEmpty()) scrollRectToVisible(rect);
}

}  // namespace platform
