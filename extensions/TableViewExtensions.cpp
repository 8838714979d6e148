/*
 * Works out a rectangle holding a table row plus some neighbours, and scrolls it into view. The
 * scrolling function first asks the table for the rectangle by selector, with the local
 * calculation as the fallback. An empty or non-finite rectangle, like a count of 0 or less, ends
 * in the table's own plain row scroll.
 */
#include <OrvexSDKKit/extensions/TableViewExtensions.h>

#include <algorithm>
#include <cmath>

#include <OrvexSDKKit/extensions/detail/SelectorDispatch.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>

using platform::Rect;
using platform::TableView;

namespace {

// A strip one point high along the table's top or bottom edge, standing for
// the rows beyond the first or the last.
Rect edgeStrip(const TableView& table, bool top) {
    const Rect bounds = table.bounds();
    // In a flipped view y grows downwards, so the top edge is minY; in an unflipped one the top is
    // maxY and the bottom minY.
    const bool atMinY = top == table.isFlipped();
    return {bounds.minX(), atMinY ? bounds.minY() : bounds.maxY() - 1, bounds.width(), 1};
}

}  // namespace

Rect vx_rectForRow(TableView& tableView, std::int64_t row, std::int64_t bufferRowCount) {
    Rect rowRect = tableView.rectOfRow(row);
    auto scrollView = tableView.enclosingScrollView();
    // Without a scroll view this is 0, which no candidate of positive height fits, so the row
    // alone is returned.
    const double visibleHeight = scrollView ? scrollView->contentView()->bounds().height() : 0;
    if (bufferRowCount <= 0) return rowRect;
    // The widest margin goes first: a count of 3 tests 3, 2, then 1 rows on each side and stops at
    // the first fit.
    for (std::int64_t k = bufferRowCount; k >= 1; --k) {
        // Read again each time: the rows may change under the caller.
        rowRect = tableView.rectOfRow(row);
        const std::int64_t last = tableView.numberOfRows() - 1;
        // Neighbours are clamped to the table: row 2 with k = 5 reaches up to row 0.
        Rect above = row == 0 ? edgeStrip(tableView, true) : tableView.rectOfRow(std::max<std::int64_t>(row - k, 0));
        Rect below = row == last ? edgeStrip(tableView, false) : tableView.rectOfRow(std::min(row + k, last));
        Rect candidate = rowRect.unionWith(above).unionWith(below);
        if (visibleHeight >= candidate.height()) return candidate;
    }
    return rowRect;
}

void vx_scrollRowToVisible(TableView& tableView, std::int64_t row, std::int64_t bufferRowCount) {
    if (bufferRowCount > 0) {
        Rect rect = extensions::detail::sendOrFallback<Rect>(
            tableView, "vx_rectForRow:fittingBufferRowCount:", {row, bufferRowCount},
            [&] { return vx_rectForRow(tableView, row, bufferRowCount); });
        const bool finite = std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width()) &&
                            std::isfinite(rect.height());
        if (!rect.isEmpty() && finite) {
            tableView.scrollRectToVisible(rect);
            return;
        }
    }
    tableView.scrollRowToVisible(row);
}
