#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

namespace platform {

class Cell;
class TableView;

// What a table asks its delegate about its rows; every member is optional.
class ORVEXSDKKIT_EXPORT TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual bool tableViewShouldSelectRow(TableView&, std::int64_t) { return true; }
    // A height of 0 or less keeps the table's row height.
    virtual double tableViewHeightOfRow(TableView&, std::int64_t) { return 0; }
    virtual void tableViewSelectionDidChange(TableView&) {}
    virtual void tableViewWillDisplayCell(TableView&, Cell&, std::int64_t /*row*/) {}
};

}  // namespace platform
