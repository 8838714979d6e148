/*
 * Keeps views in a table of cells and computes each view's frame from the sizes the views ask for.
 * Adding, removing or merging cells changes the table first and then calls layout(), as do the
 * spacing, placement and alignment setters. Both layout() and fittingSize() take column widths and
 * row heights from lineSizes(), so the size the grid asks for and the frames it hands out rest on
 * the same numbers. rows_, columns_ and cells_ must stay in step, because cell() indexes without a
 * bounds check.
 */
#include <OrvexSDKKit/platform/ui/views/GridView.h>

#include <OrvexSDKKit/platform/ui/views/detail/RelayoutSetter.h>

#include <algorithm>
#include <numeric>

namespace platform {

std::shared_ptr<GridView> GridView::gridViewWithViews(const std::vector<std::vector<std::shared_ptr<View>>>& rows) {
    auto grid = std::make_shared<GridView>();
    for (const auto& row : rows) grid->addRowWithViews(row);
    // The frame is sized last, when all rows are in and the fitting size is final.
    grid->setFrameSize(grid->fittingSize());
    return grid;
}

void GridView::addRowWithViews(const std::vector<std::shared_ptr<View>>& views) {
    insertRowAtIndex(rows_.size(), views);
}

void GridView::insertRowAtIndex(std::size_t index, const std::vector<std::shared_ptr<View>>& views) {
    // An index past the end appends the row.
    index = std::min(index, rows_.size());
    // A row longer than the grid widens it: each existing row gets an empty cell for every new
    // column, so cells_ stays rectangular. A shorter row is filled up with empty cells below.
    while (columns_.size() < views.size()) {
        columns_.emplace_back();
        for (auto& row : cells_) row.emplace_back();
    }
    std::vector<Cell> row(columns_.size());
    for (std::size_t column = 0; column < views.size(); ++column) {
        row[column].view = views[column];
        // A view that is already a child of this grid is not added a second time.
        if (views[column] && views[column]->superview().get() != this) addSubview(views[column]);
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), GridLine{});
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
    layout();
}

void GridView::removeRowAtIndex(std::size_t index) {
    if (index >= rows_.size()) return;
    // The views leave the grid while their cells still exist; after the erase nothing here would
    // lead to them.
    for (auto& cell : cells_[index])
        if (cell.view && !cell.mergedInto) cell.view->removeFromSuperview();
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
    layout();
}

void GridView::addColumnWithViews(const std::vector<std::shared_ptr<View>>& views) {
    // Missing rows are made with the old column count, before the new column is added, so the loop
    // below can push exactly one cell onto every row. With 2 rows, 1 column and 3 views, the third
    // row starts with one empty cell and ends with two.
    while (rows_.size() < views.size()) {
        rows_.emplace_back();
        cells_.emplace_back(columns_.size());
    }
    columns_.emplace_back();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        Cell cell;
        if (row < views.size() && views[row]) {
            cell.view = views[row];
            if (views[row]->superview().get() != this) addSubview(views[row]);
        }
        cells_[row].push_back(std::move(cell));
    }
    layout();
}

std::shared_ptr<View> GridView::viewAt(std::size_t column, std::size_t row) const {
    if (row >= rows_.size() || column >= columns_.size()) return nullptr;
    const Cell& found = cell(column, row);
    // A covered cell answers with the view of the rectangle's first cell, since its own view was
    // cleared by mergeCells().
    if (found.mergedInto) return cell(found.mergedInto->first, found.mergedInto->second).view;
    return found.view;
}

// The pair is (row, column), the reverse of the argument order of viewAt() and cell(). A null view
// is never found, although empty cells hold null.
std::optional<std::pair<std::size_t, std::size_t>> GridView::cellOfView(const std::shared_ptr<View>& view) const {
    for (std::size_t row = 0; row < rows_.size(); ++row)
        for (std::size_t column = 0; column < columns_.size(); ++column)
            if (view && cell(column, row).view == view && !cell(column, row).mergedInto)
                return std::make_pair(row, column);
    return std::nullopt;
}

void GridView::mergeCells(std::size_t column, std::size_t row, std::size_t columnCount, std::size_t rowCount) {
    // A rectangle that is empty or reaches outside the grid leaves everything as it was.
    if (column + columnCount > columns_.size() || row + rowCount > rows_.size() || columnCount == 0 || rowCount == 0)
        return;
    Cell& first = cell(column, row);
    first.columnSpan = columnCount;
    first.rowSpan = rowCount;
    for (std::size_t r = row; r < row + rowCount; ++r) {
        for (std::size_t c = column; c < column + columnCount; ++c) {
            if (r == row && c == column) continue;
            Cell& merged = cell(c, r);
            // Views under the rectangle leave the grid, except where a covered cell holds the same
            // view as the first cell, which must stay a child.
            if (merged.view && merged.view != first.view) merged.view->removeFromSuperview();
            merged.view = nullptr;
            merged.mergedInto = std::make_pair(column, row);
        }
    }
    layout();
}

ORVEX_RELAYOUT_SETTER(GridView, setRowSpacing, rowSpacing_, double, layout)
ORVEX_RELAYOUT_SETTER(GridView, setColumnSpacing, columnSpacing_, double, layout)
ORVEX_RELAYOUT_SETTER(GridView, setXPlacement, xPlacement_, GridCellPlacement, layout)
ORVEX_RELAYOUT_SETTER(GridView, setYPlacement, yPlacement_, GridCellPlacement, layout)
ORVEX_RELAYOUT_SETTER(GridView, setRowAlignment, rowAlignment_, GridRowAlignment, layout)

bool GridView::isOnBaselines(std::size_t row) const {
    // The row's own setting wins over the grid's, so a row set to none stays off baselines even
    // when the grid uses them.
    const auto own = rows_[row].rowAlignment;
    return (own != GridRowAlignment::inherited ? own : rowAlignment_) == GridRowAlignment::firstBaseline;
}

double GridView::rowBaseline(std::size_t row) const {
    double baseline = 0;
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const Cell& c = cell(column, row);
        // Views spanning several rows are left out because layout() places them by yPlacement, not
        // by baseline. Views spanning columns still count.
        if (!c.view || c.mergedInto || c.rowSpan != 1 || c.view->isHidden() || columns_[column].hidden) continue;
        baseline = std::max(baseline, c.view->firstBaselineOffsetFromTop());
    }
    return baseline;
}

std::vector<double> GridView::lineSizes(bool columns) const {
    const auto& lines = columns ? columns_ : rows_;
    std::vector<double> sizes(lines.size(), 0);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].hidden) continue;
        // A fixed size wins over the views, and 0 counts as fixed; only a negative size asks for
        // measuring.
        if (lines[index].size >= 0) {
            sizes[index] = lines[index].size;
            continue;
        }
        // The largest view that sits in this line alone (merged cells do not
        // widen the lines they span). On baselines a view reaches as far
        // down as its baseline is raised.
        const double baseline = !columns && isOnBaselines(index) ? rowBaseline(index) : 0;
        for (std::size_t other = 0; other < (columns ? rows_.size() : columns_.size()); ++other) {
            const Cell& c = columns ? cell(index, other) : cell(other, index);
            if (!c.view || c.mergedInto || (columns ? c.columnSpan : c.rowSpan) != 1) continue;
            if ((columns ? rows_[other] : columns_[other]).hidden || c.view->isHidden()) continue;
            Size fitting = c.view->fittingSize();
            // The row must hold the view after it is pushed down to the shared baseline. With a
            // row baseline of 12, a view 15 tall whose baseline is at 9 is pushed down 3 and needs
            // 18.
            const double raised = baseline > 0 ? baseline - c.view->firstBaselineOffsetFromTop() : 0;
            sizes[index] = std::max(sizes[index], columns ? fitting.width : raised + fitting.height);
        }
    }
    return sizes;
}

Size GridView::fittingSize() const {
    auto total = [&](bool columns) {
        const auto& lines = columns ? columns_ : rows_;
        auto sizes = lineSizes(columns);
        double sum = 0;
        std::size_t shown = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (lines[index].hidden) continue;
            sum += sizes[index] + lines[index].leadingPadding + lines[index].trailingPadding;
            ++shown;
        }
        // Spacing lies only between shown lines: three columns of 40 with one hidden and spacing 6
        // give 40 + 40 + 6 = 86. The test also keeps the unsigned shown - 1 from wrapping when
        // every line is hidden.
        if (shown > 1) sum += double(shown - 1) * (columns ? columnSpacing_ : rowSpacing_);
        return sum;
    };
    return withOwnConstantSize({total(true), total(false)});
}

namespace {

// Where a view of `length` lands in a cell from `start` of `room`.
void place(GridCellPlacement placement, double start, double room, double length, double& origin, double& size) {
    // One switch serves both axes because top shares its value with leading and bottom with
    // trailing. With start 10, room 50 and length 20, trailing gives 40 and center 25; leading,
    // none and inherited all give 10. Only fill ignores the length.
    switch (placement) {
        case GridCellPlacement::fill:
            origin = start;
            size = room;
            return;
        case GridCellPlacement::trailing: origin = start + room - length; break;
        case GridCellPlacement::center: origin = start + (room - length) / 2; break;
        default: origin = start; break;
    }
    size = length;
}

}  // namespace

void GridView::layout() {
    View::layout();
    const auto widths = lineSizes(true), heights = lineSizes(false);
    auto starts = [&](bool columns, const std::vector<double>& sizes) {
        const auto& lines = columns ? columns_ : rows_;
        std::vector<double> result(lines.size(), 0);
        double position = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            // A hidden line gets a start but moves nothing on: its padding and spacing are dropped
            // too, as in fittingSize().
            if (lines[index].hidden) {
                result[index] = position;
                continue;
            }
            position += lines[index].leadingPadding;
            result[index] = position;
            // The spacing added after the last line is harmless, as no start is read from it.
            position += sizes[index] + lines[index].trailingPadding + (columns ? columnSpacing_ : rowSpacing_);
        }
        return result;
    };
    const auto xs = starts(true, widths), ys = starts(false, heights);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const bool onBaselines = isOnBaselines(row);
        const double baseline = onBaselines ? rowBaseline(row) : 0;
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            const Cell& c = cell(column, row);
            if (!c.view || c.mergedInto) continue;
            // A view of a hidden row or column takes no room (its own hidden
            // flag stays the caller's).
            if (rows_[row].hidden || columns_[column].hidden) {
                c.view->setFrame({xs[column], ys[row], 0, 0});
                continue;
            }
            const std::size_t lastColumn = column + c.columnSpan - 1, lastRow = row + c.rowSpan - 1;
            // From the first column's start to the last column's end, so a merged cell also covers
            // the spacing and padding in between. Columns of 50 and 30 with spacing 6 start at 0
            // and 56, and a view spanning both gets 56 + 30 - 0 = 86.
            const double width = xs[lastColumn] + widths[lastColumn] - xs[column];
            const double height = ys[lastRow] + heights[lastRow] - ys[row];
            auto xPlacement = columns_[column].placement != GridCellPlacement::inherited ? columns_[column].placement
                                                                                         : xPlacement_;
            auto yPlacement = rows_[row].placement != GridCellPlacement::inherited ? rows_[row].placement : yPlacement_;
            Size fitting = c.view->fittingSize();
            Rect frame;
            // The length is capped at the cell's width, so an oversized view is narrowed and
            // trailing or center cannot push it out before the cell's start.
            place(xPlacement, xs[column], width, std::min(fitting.width, width), frame.origin.x, frame.size.width);
            if (onBaselines && c.rowSpan == 1) {
                // The view's top is set so that its first baseline falls at ys[row] + baseline,
                // the same height for every view of the row. The next line cuts its height at the
                // bottom of the row, which matters when the row has a fixed size.
                frame.origin.y = ys[row] + baseline - c.view->firstBaselineOffsetFromTop();
                frame.size.height = std::min(fitting.height, ys[row] + height - frame.origin.y);
            } else {
                place(yPlacement, ys[row], height, std::min(fitting.height, height), frame.origin.y, frame.size.height);
            }
            c.view->setFrame(frame);
        }
    }
}

}  // namespace platform
