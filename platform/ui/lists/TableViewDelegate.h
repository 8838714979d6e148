#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>

namespace platform {

class Cell;
class TableColumn;
class TableView;
class View;

// What a table asks its delegate about its rows; every member is optional.
class ORVEXSDKKIT_EXPORT TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual bool tableViewShouldSelectRow(TableView&, std::int64_t) { return true; }
    // A height of 0 or less keeps the table's row height.
    virtual double tableViewHeightOfRow(TableView&, std::int64_t) { return 0; }
    virtual void tableViewSelectionDidChange(TableView&) {}
    virtual void tableViewWillDisplayCell(TableView&, Cell&, std::int64_t /*row*/) {}
    // The view of a row in a column of a view-based table; none leaves the
    // place empty.
    virtual std::shared_ptr<View> tableViewViewForTableColumn(TableView&, const std::shared_ptr<TableColumn>&,
                                                              std::int64_t /*row*/) {
        return nullptr;
    }
    virtual bool tableViewShouldEditTableColumn(TableView&, const std::shared_ptr<TableColumn>&, std::int64_t) {
        return true;
    }
    virtual bool tableViewIsGroupRow(TableView&, std::int64_t) { return false; }
};

}  // namespace platform
