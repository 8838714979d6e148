#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/TableViewDelegate.h>
#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

class TableView;

// Where a table's rows come from.
class ORVEXSDKKIT_EXPORT TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::int64_t numberOfRowsInTableView(TableView& tableView) = 0;
};

// Rows of equal height stacked from the top (a table is flipped), each the
// row height plus the vertical intercell spacing tall.
class ORVEXSDKKIT_EXPORT TableView : public View {
public:
    using View::View;

    bool isFlipped() const override { return true; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    // Asks the data source again and resizes the table to its rows.
    void reloadData();
    std::int64_t numberOfRows() const { return numberOfRows_; }

    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) { delegate_ = delegate; }
    // The row's height as the delegate sets it, else the table's.
    double heightOfRow(std::int64_t row);
    // -1 for none.
    std::int64_t selectedRow() const { return selectedRow_; }
    // Selects the row when it exists and the delegate allows it, then tells
    // the delegate; a refused row changes nothing. Answers whether it did.
    bool selectRow(std::int64_t row);
    void deselectAll(const std::shared_ptr<Object>& sender);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    Size intercellSpacing() const { return intercellSpacing_; }
    void setIntercellSpacing(Size spacing);

    // The zero rectangle for a row that does not exist.
    Rect rectOfRow(std::int64_t row) const;
    // Scrolls the enclosing scroll view so that the row shows.
    void scrollRowToVisible(std::int64_t row);

    std::string className() const override { return "TableView"; }

private:
    void tile();

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::int64_t selectedRow_ = -1;
    std::int64_t numberOfRows_ = 0;
    double rowHeight_ = 24;
    Size intercellSpacing_{3, 2};
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace platform
