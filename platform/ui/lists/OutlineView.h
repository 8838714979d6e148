#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>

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

    // Dragging rows, all optional. Writing the dragged items to the drag
    // pasteboard starts the drag; without it none starts.
    virtual bool outlineViewWriteItemsToPasteboard(OutlineView&, const std::vector<ObjectPtr>& /*items*/, Pasteboard&) {
        return false;
    }
    // What a drop on the item (none: the root) before the child at the index
    // (-1: onto the item itself) would do, as drag-operation bits (0: none);
    // the answer may move the drop elsewhere (OutlineView::setDropItem).
    virtual std::uint64_t outlineViewValidateDrop(OutlineView&, const Pasteboard& /*draggingPasteboard*/,
                                                  const ObjectPtr& /*proposedItem*/,
                                                  std::int64_t /*proposedChildIndex*/) {
        return 0;
    }
    // The drop itself; true when it took the content.
    virtual bool outlineViewAcceptDrop(OutlineView&, const Pasteboard& /*draggingPasteboard*/,
                                       const ObjectPtr& /*item*/, std::int64_t /*childIndex*/) {
        return false;
    }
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
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    // The row under a point in the outline's coordinates; noRow for none.
    std::int64_t rowAtPoint(Point point) const;
    // The row whose view holds the view; noRow for a view of no row.
    std::int64_t rowForView(const std::shared_ptr<View>& view) const;

    // A disabled outline takes no clicks and starts no drags.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Changes between the two arrive as one.
    void beginUpdates() { ++updateDepth_; }
    void endUpdates() {
        if (updateDepth_ > 0) --updateDepth_;
    }
    std::int64_t updateDepth() const { return updateDepth_; }

    // Drag and drop of rows. Drops only come with a pasteboard that offers
    // one of the registered types (registerForDraggedTypes).
    std::int64_t draggingDestinationFeedbackStyle() const { return feedbackStyle_; }
    void setDraggingDestinationFeedbackStyle(std::int64_t style) { feedbackStyle_ = style; }
    // A user's drag of the rows: the data source writes them to the drag
    // pasteboard; false when it declines and no drag starts.
    bool userStartsDraggingRows(const std::vector<std::int64_t>& rows);
    // A user lets a drag go onto the item (none: the root) before the child
    // at the index (-1: onto the item): the data source validates the drop
    // and, unless it answers none, accepts it at the place it chose.
    // Returns whether the drop was accepted.
    bool userDrops(const PasteboardPtr& pasteboard, const ObjectPtr& proposedItem, std::int64_t proposedChildIndex);
    // Where a drop goes instead, while the data source validates it.
    void setDropItem(const ObjectPtr& item, std::int64_t childIndex);

    // A press on a row and a drag that follows it start a drag of that row;
    // where the user lets it go comes from the scripted user (dropOnOutline,
    // cancelDrag).
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;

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
    // Marks item (and with expandChildren its whole subtree) expanded; false
    // when item may not be expanded.
    bool markExpanded(const ObjectPtr& item, bool expandChildren, int depth);

    std::weak_ptr<OutlineViewDataSource> outlineDataSource_;
    std::vector<Row> rows_;
    // By owner, so that an item is found in as many steps as the set's
    // depth, however many groups are open.
    std::set<std::weak_ptr<Object>, std::owner_less<>> expanded_;
    double indentation_ = 16;
    std::weak_ptr<OutlineViewDelegate> delegate_;
    std::vector<std::shared_ptr<View>> rowViews_;
    std::int64_t selectedRow_ = noRow;
    std::int64_t clickedRow_ = noRow;
    bool enabled_ = true;
    std::int64_t updateDepth_ = 0;
    std::int64_t feedbackStyle_ = 0;
    std::int64_t pressedRow_ = noRow;
    std::optional<std::pair<ObjectPtr, std::int64_t>> dropTarget_;
    Selector action_;
};

using OutlineViewPtr = std::shared_ptr<OutlineView>;

// Where the user lets an outline's row drag go: onto the item shown in the
// row (noRow: the root) before the child at the index (-1: onto the item).
struct ORVEXSDKKIT_EXPORT OutlineDropAnswer {
    bool dropped = false;
    std::int64_t row = OutlineView::noRow;
    std::int64_t childIndex = -1;
};

inline UserAction dropOnOutline(std::int64_t row, std::int64_t childIndex) {
    return {"drop the dragged rows at row " + std::to_string(row) + ", child " + std::to_string(childIndex),
            OutlineDropAnswer{true, row, childIndex}};
}

inline UserAction cancelDrag() { return {"let the drag go nowhere", OutlineDropAnswer{}}; }

}  // namespace platform
