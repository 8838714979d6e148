#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class GridView;

// How a cell's view sits in its cell, with the platform's raw values.
enum class GridCellPlacement : std::int64_t {
    inherited = 0,
    none = 1,
    leading = 2,
    top = 2,
    trailing = 3,
    bottom = 3,
    center = 4,
    fill = 5
};

// How the views of a row line up, with the platform's raw values: by
// their placement, or on the first baseline of their text.
enum class GridRowAlignment : std::int64_t { inherited = 0, none = 1, firstBaseline = 2 };

// A row or a column of a grid: its size (none: the largest of its views),
// padding before and after, placement, hidden; a row's alignment.
struct ORVEXSDKKIT_EXPORT GridLine {
    double size = -1;  // -1: as large as its largest view
    double leadingPadding = 0;
    double trailingPadding = 0;
    GridCellPlacement placement = GridCellPlacement::inherited;
    bool hidden = false;
    GridRowAlignment rowAlignment = GridRowAlignment::inherited;
};

// Views in rows and columns, rows from the top. Each cell holds one view or
// none; merged cells share the first cell's view. Spacing goes between rows
// and between columns; hidden rows and columns take no room.
class ORVEXSDKKIT_EXPORT GridView : public View {
public:
    using View::View;
    // Rows of views; a null view leaves its cell empty.
    static std::shared_ptr<GridView> gridViewWithViews(const std::vector<std::vector<std::shared_ptr<View>>>& rows);

    std::size_t numberOfRows() const { return rows_.size(); }
    std::size_t numberOfColumns() const { return columns_.size(); }
    void addRowWithViews(const std::vector<std::shared_ptr<View>>& views);
    void insertRowAtIndex(std::size_t index, const std::vector<std::shared_ptr<View>>& views);
    void removeRowAtIndex(std::size_t index);
    void addColumnWithViews(const std::vector<std::shared_ptr<View>>& views);

    GridLine& row(std::size_t index) { return rows_.at(index); }
    GridLine& column(std::size_t index) { return columns_.at(index); }
    std::shared_ptr<View> viewAt(std::size_t column, std::size_t row) const;
    // The row and column holding the view; nothing for a view not here.
    std::optional<std::pair<std::size_t, std::size_t>> cellOfView(const std::shared_ptr<View>& view) const;
    // The rectangle of cells from (column, row) on becomes one cell with
    // the first cell's view.
    void mergeCells(std::size_t column, std::size_t row, std::size_t columnCount, std::size_t rowCount);

    double rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(double spacing);
    double columnSpacing() const { return columnSpacing_; }
    void setColumnSpacing(double spacing);
    GridCellPlacement xPlacement() const { return xPlacement_; }
    void setXPlacement(GridCellPlacement placement);
    GridCellPlacement yPlacement() const { return yPlacement_; }
    void setYPlacement(GridCellPlacement placement);
    // Rows on baselines place their views so that the first baselines lie
    // on one line, whatever the vertical placement says.
    GridRowAlignment rowAlignment() const { return rowAlignment_; }
    void setRowAlignment(GridRowAlignment alignment);

    Size fittingSize() const override;
    Size intrinsicContentSize() const override { return fittingSize(); }
    void layout() override;
    bool isFlipped() const override { return true; }
    std::string className() const override { return "GridView"; }

private:
    struct Cell {
        std::shared_ptr<View> view;
        // A cell inside a merged rectangle points at the rectangle's first cell.
        std::optional<std::pair<std::size_t, std::size_t>> mergedInto;
        std::size_t columnSpan = 1;
        std::size_t rowSpan = 1;
    };
    std::vector<double> lineSizes(bool columns) const;
    bool isOnBaselines(std::size_t row) const;
    // The lowest first baseline of the row's views.
    double rowBaseline(std::size_t row) const;
    Cell& cell(std::size_t column, std::size_t row) { return cells_[row][column]; }
    const Cell& cell(std::size_t column, std::size_t row) const { return cells_[row][column]; }

    std::vector<GridLine> rows_;
    std::vector<GridLine> columns_;
    std::vector<std::vector<Cell>> cells_;  // [row][column]
    double rowSpacing_ = 6;
    double columnSpacing_ = 6;
    GridCellPlacement xPlacement_ = GridCellPlacement::leading;
    GridCellPlacement yPlacement_ = GridCellPlacement::center;
    GridRowAlignment rowAlignment_ = GridRowAlignment::none;
};

using GridViewPtr = std::shared_ptr<GridView>;

}  // namespace platform
