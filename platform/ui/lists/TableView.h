#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/lists/TableColumn.h>
#include <OrvexSDKKit/platform/ui/lists/TableViewDelegate.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class TableView;

// Where a table's rows come from.
class ORVEXSDKKIT_EXPORT TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::int64_t numberOfRowsInTableView(TableView& tableView) = 0;
};

// Rows stacked from the top (a table is flipped), each its height (the row
// height unless the delegate gives another) plus the vertical intercell
// spacing tall. A table with columns is view-based: at each reload its
// delegate gives the view of every row in every column, placed side by side
// in column order.
class ORVEXSDKKIT_EXPORT TableView : public View {
public:
    using View::View;

    bool isFlipped() const override { return true; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    // Asks the data source again, resizes the table to its rows and, with
    // columns, makes every cell view anew. Selected rows that are gone are
    // deselected.
    void reloadData();
    std::int64_t numberOfRows() const { return numberOfRows_; }
    // Rows the data source added at `first` (count of them) or took out from
    // `first`: only their cell views are made or dropped, the rows below
    // move, and selected rows stay selected where they moved (removed ones
    // are deselected, silently, as at a reload). Without cell views of
    // every row yet, the table reloads instead.
    void insertRows(std::int64_t first, std::int64_t count);
    void removeRows(std::int64_t first, std::int64_t count);
    // Makes the row's cell views anew.
    void reloadRow(std::int64_t row);

    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) { delegate_ = delegate; }
    // The row's height as the delegate sets it, else the table's.
    virtual double heightOfRow(std::int64_t row);

    // Columns, left to right.
    const std::vector<TableColumnPtr>& tableColumns() const { return columns_; }
    void addTableColumn(const TableColumnPtr& column);
    void removeTableColumn(const TableColumnPtr& column);
    // None when no column has the identifier.
    TableColumnPtr tableColumnWithIdentifier(const std::string& identifier) const;
    // The cell view made at the last reload; none outside the table.
    std::shared_ptr<View> viewAtColumnRow(std::int64_t column, std::int64_t row) const;
    // Whether the delegate calls the row a group row.
    bool isGroupRow(std::int64_t row);
    // As wide as its columns with their spacing.
    void sizeToFit();

    // Cell views made by identifier, as the interface definition registers
    // them; none for an unknown identifier.
    // From an archive, the view's keys and then "tableColumns", "rowHeight",
    // "intercellSpacingWidth", "intercellSpacingHeight" and "cellPrototypes":
    // cell views, each with its "identifier", that makeView makes anew from
    // the archive.
    void didDecode(ArchiveDecoder& decoder) override;

    using CellFactory = std::function<std::shared_ptr<View>()>;
    void registerCellFactory(const std::string& identifier, CellFactory factory);
    std::shared_ptr<View> makeView(const std::string& identifier) const;

    // Selection. selectedRow() is the row selected last; -1 for none.
    std::int64_t selectedRow() const { return selectedRow_; }
    // Ascending.
    std::vector<std::int64_t> selectedRowIndexes() const { return {selected_.begin(), selected_.end()}; }
    std::int64_t numberOfSelectedRows() const { return static_cast<std::int64_t>(selected_.size()); }
    bool isRowSelected(std::int64_t row) const { return selected_.count(row) != 0; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    // Turning it off keeps only the row selected last.
    void setAllowsMultipleSelection(bool value);
    // Selects only the row when it exists and the delegate allows it, then
    // tells the delegate; a refused row changes nothing. Answers whether it
    // did.
    bool selectRow(std::int64_t row);
    // Selects the rows that exist and that the delegate allows, replacing
    // the selection or adding to it; without multiple selection only the
    // last of them stays. The delegate hears once, when anything changed.
    void selectRowIndexes(const std::vector<std::int64_t>& rows, bool byExtendingSelection);
    void deselectAll(const std::shared_ptr<Object>& sender);

    // The double action goes to the target (or along the responder chain)
    // with the table as sender.
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) {
        target_ = target;
        hasTarget_ = target != nullptr;
    }
    const Selector& doubleAction() const { return doubleAction_; }
    void setDoubleAction(Selector action) { doubleAction_ = std::move(action); }
    // The row of the last click; -1 when the click was on no row.
    std::int64_t clickedRow() const { return clickedRow_; }
    // A user's click on a row (-1 for the empty part): with extend (the
    // command key), toggles the row in a multiple selection; otherwise
    // selects only it.
    void userClicksRow(std::int64_t row, bool extend = false);
    // A user's double click: the click, then the double action.
    void userDoubleClicksRow(std::int64_t row);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    Size intercellSpacing() const { return intercellSpacing_; }
    void setIntercellSpacing(Size spacing);

    // The zero rectangle for a row that does not exist.
    Rect rectOfRow(std::int64_t row) const;
    // Scrolls the enclosing scroll view so that the row shows.
    void scrollRowToVisible(std::int64_t row);

    // Selected rows are drawn highlighted under their cells.
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "TableView"; }

private:
    void tile();
    // The offsets of the rows from `first` down, from their heights.
    void offsetRowsFrom(std::int64_t first);
    // Tiles again from the row `first` down and moves the cell views of
    // the rows from `moved` on.
    void retileFrom(std::int64_t moved, std::int64_t first);
    void makeCellViews();
    // The delegate's views of the row, placed in it.
    std::vector<std::shared_ptr<View>> makeRowViews(std::int64_t row);
    void placeRowViews(std::int64_t row, const std::vector<std::shared_ptr<View>>& views);
    // Whether cellViews_ holds every row's views, so rows can change alone.
    bool hasEveryRowsViews() const;
    void emphasizeSelectedCells();
    void emphasizeRow(std::int64_t row);
    void changeSelection(std::set<std::int64_t> rows, std::int64_t last);

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::int64_t selectedRow_ = -1;
    std::set<std::int64_t> selected_;
    bool allowsMultipleSelection_ = false;
    std::int64_t numberOfRows_ = 0;
    // Where each row starts, and the end of the last, as the rows' heights
    // gave them at the last tiling.
    std::vector<double> rowOffsets_{0};
    double rowHeight_ = 24;
    Size intercellSpacing_{3, 2};
    std::vector<TableColumnPtr> columns_;
    std::vector<std::vector<std::shared_ptr<View>>> cellViews_;  // per row, per column
    std::vector<std::pair<std::string, CellFactory>> factories_;
    std::weak_ptr<Object> target_;
    bool hasTarget_ = false;
    Selector doubleAction_;
    std::int64_t clickedRow_ = -1;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace platform
