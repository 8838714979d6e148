#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class TableView;

// The row of column titles above a table, drawn at the columns' widths.
class ORVEXSDKKIT_EXPORT TableHeaderView : public View {
public:
    using View::View;
    // From an archive: the view's keys, then the table under "tableView".
    void didDecode(ArchiveDecoder& decoder) override;

    std::shared_ptr<TableView> tableView() const { return tableView_.lock(); }
    void setTableView(const std::shared_ptr<TableView>& tableView) { tableView_ = tableView; }

    bool isFlipped() const override { return true; }
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "TableHeaderView"; }

private:
    std::weak_ptr<TableView> tableView_;
};

}  // namespace platform
