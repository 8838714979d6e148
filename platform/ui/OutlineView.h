#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/TableView.h>

namespace platform {

class OutlineView;

// Where an outline's tree comes from. Items are objects, compared by
// identity; the null item is the invisible root.
class ORVEXSDKKIT_EXPORT OutlineViewDataSource {
public:
    virtual ~OutlineViewDataSource() = default;
    virtual std::int64_t outlineViewNumberOfChildrenOfItem(OutlineView&, const ObjectPtr& item) = 0;
    virtual ObjectPtr outlineViewChildOfItem(OutlineView&, std::int64_t index, const ObjectPtr& item) = 0;
    virtual bool outlineViewIsItemExpandable(OutlineView&, const ObjectPtr& item) = 0;
};

// What an outline asks about its rows and tells of its selection; every
// answer has a default but the row's view.
class ORVEXSDKKIT_EXPORT OutlineViewDelegate {
public:
    virtual ~OutlineViewDelegate() = default;
    virtual std::shared_ptr<View> outlineViewViewForItem(OutlineView& outlineView, const ObjectPtr& item) = 0;
    virtual bool outlineViewIsGroupItem(OutlineView&, const ObjectPtr&) { return false; }
    virtual bool outlineViewShouldSelectItem(OutlineView&, const ObjectPtr&) { return true; }
    virtual void outlineViewSelectionDidChange(OutlineView&) {}
    // Asked before an item expands; false keeps it collapsed.
    virtual bool outlineViewShouldExpandItem(OutlineView&, const ObjectPtr&) { return true; }
    // 0 or less keeps the outline's row height.
    virtual double outlineViewHeightOfRowByItem(OutlineView&, const ObjectPtr&) { return 0; }
};

// A table whose rows are the visible items of a tree: the root's children,
// and under each expanded item its children, one level deeper.
class ORVEXSDKKIT_EXPORT OutlineView : public TableView, public TableViewDataSource {
public:
    using TableView::TableView;

    std::shared_ptr<OutlineViewDataSource> outlineDataSource() const { return outlineDataSource_.lock(); }
    void setOutlineDataSource(const std::shared_ptr<OutlineViewDataSource>& source);
    // Asks the data source again; expanded items that are still there stay
    // expanded.
    void reloadOutline();

    std::int64_t numberOfRowsInTableView(TableView&) override { return static_cast<std::int64_t>(rows_.size()); }
    // Nothing for a row that does not exist.
    ObjectPtr itemAtRow(std::int64_t row) const;
    // -1 for an item that is not visible.
    std::int64_t rowForItem(const ObjectPtr& item) const;
    // 0 for the root's children; -1 for an item that is not visible.
    std::int64_t levelForItem(const ObjectPtr& item) const;
    ObjectPtr parentForItem(const ObjectPtr& item) const;

    bool isExpandable(const ObjectPtr& item);
    bool isItemExpanded(const ObjectPtr& item) const;
    // With children, their expanded children too. The selected item stays
    // selected while it shows.
    void expandItem(const ObjectPtr& item, bool expandChildren = false);
    void collapseItem(const ObjectPtr& item);
    // The row's height as the delegate gives it for the row's item.
    double heightOfRow(std::int64_t row) override;
    // How far each level is indented.
    double indentationPerLevel() const { return indentation_; }
    void setIndentationPerLevel(double points) { indentation_ = points; }

    // With a delegate, each reload makes every row's view anew and places it
    // on its row.
    std::shared_ptr<OutlineViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<OutlineViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<View> viewAtRow(std::int64_t row) const;
    bool isGroupRow(std::int64_t row);

    static constexpr std::int64_t noRow = -1;
    std::int64_t selectedRow() const { return selectedRow_; }
    // A user's click on the row: a row the delegate refuses, or one that
    // does not exist, leaves the selection as it is and answers false. noRow
    // clears the selection. The delegate hears of every change.
    bool selectRow(std::int64_t row);
    // The selection as code sets it: the row alone, without asking the
    // delegate, which still hears of the change; noRow and rows that do
    // not exist clear it.
    void setSelectedRow(std::int64_t row);
    void deselectAll() { setSelectedRow(noRow); }

    // A user's click on a row (noRow for the empty part): it becomes the
    // clicked row, is selected as selectRow does, and the action goes to
    // the target with the outline as sender.
    void userClicksRow(std::int64_t row);
    std::int64_t clickedRow() const { return clickedRow_; }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    // The row under a point in the outline's coordinates; noRow for none.
    std::int64_t rowAtPoint(Point point) const;

    // The selected row is drawn highlighted under its view.
    void draw(Rect dirtyRect, GraphicsContext& context) override;

    std::string className() const override { return "OutlineView"; }

private:
    void makeRowViews();
    void reloadKeepingSelectedItem();

    struct Row {
        ObjectPtr item;
        ObjectPtr parent;
        std::int64_t level;
    };
    void appendChildren(const ObjectPtr& item, std::int64_t level, std::vector<Row>& rows, int depth);

    std::weak_ptr<OutlineViewDataSource> outlineDataSource_;
    std::vector<Row> rows_;
    std::vector<std::weak_ptr<Object>> expanded_;
    double indentation_ = 16;
    std::weak_ptr<OutlineViewDelegate> delegate_;
    std::vector<std::shared_ptr<View>> rowViews_;
    std::int64_t selectedRow_ = noRow;
    std::int64_t clickedRow_ = noRow;
    std::weak_ptr<Object> target_;
    Selector action_;
};

using OutlineViewPtr = std::shared_ptr<OutlineView>;

}  // namespace platform
