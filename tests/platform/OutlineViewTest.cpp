/*
 * Drives an OutlineView over small trees and checks its rows, levels, geometry, selection and
 * click actions. The outline asks Tree for children and Rows for heights and permission to select,
 * then flattens the expanded items into numbered rows. Row numbers shift whenever an item opens or
 * closes, so a number is valid only for the state it was read in. ClickedOutline sets up the same
 * three-row scene for the later tests.
 */
#include <gtest/gtest.h>

#include <map>

#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>

using namespace platform;

namespace {

// Derives from Object so that nodes can travel as ObjectPtr items. The static casts back to Node
// hold because the items in these trees are all Nodes.
struct Node : Object {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
    explicit Node(std::string name) : name(std::move(name)) {}
};

// A folder tree: the root's children are the top-level nodes.
struct Tree : OutlineViewDataSource {
    std::vector<std::shared_ptr<Node>> top;
    // A null item stands for the invisible root, whose children are the top-level nodes.
    const std::vector<std::shared_ptr<Node>>& childrenOf(const ObjectPtr& item) {
        return item ? std::static_pointer_cast<Node>(item)->children : top;
    }
    std::int64_t outlineViewNumberOfChildrenOfItem(OutlineView&, const ObjectPtr& item) override {
        return std::int64_t(childrenOf(item).size());
    }
    ObjectPtr outlineViewChildOfItem(OutlineView&, std::int64_t index, const ObjectPtr& item) override {
        // Uses at(), so an index past the children throws instead of reading beyond them.
        return childrenOf(item).at(std::size_t(index));
    }
    bool outlineViewIsItemExpandable(OutlineView&, const ObjectPtr& item) override { return !childrenOf(item).empty(); }
};

}  // namespace

TEST(OutlineViews, ShowTheChildrenOfExpandedItemsOneLevelDeeper) {
    auto tree = std::make_shared<Tree>();
    auto servers = std::make_shared<Node>("Servers"), web = std::make_shared<Node>("Web"),
         db = std::make_shared<Node>("Databases"), prod = std::make_shared<Node>("Production");
    // Servers holds Web and Databases, and Databases holds Production; Gateways stands beside
    // Servers.
    db->children = {prod};
    servers->children = {web, db};
    tree->top = {servers, std::make_shared<Node>("Gateways")};
    auto outline = std::make_shared<OutlineView>(Rect{0, 0, 200, 100});
    outline->setOutlineDataSource(tree);
    EXPECT_EQ(outline->numberOfRows(), 2);

    // Opens one level only. The rows are now Servers, Web, Databases and Gateways, with Production
    // still hidden.
    outline->expandItem(servers);
    EXPECT_EQ(outline->numberOfRows(), 4);
    EXPECT_EQ(outline->itemAtRow(2), db);
    EXPECT_EQ(outline->levelForItem(db), 1);
    EXPECT_EQ(outline->parentForItem(db), servers);
    EXPECT_EQ(outline->rowForItem(prod), -1) << "inside a collapsed item";

    outline->expandItem(web);
    EXPECT_FALSE(outline->isItemExpanded(web)) << "an item without children does not expand";
    outline->collapseItem(servers);
    // The second argument opens the descendants too, so Databases shows Production and the count
    // rises from four to five.
    outline->expandItem(servers, true);
    EXPECT_EQ(outline->numberOfRows(), 5);
    EXPECT_EQ(outline->levelForItem(prod), 2);
    // The height follows from the rows and their spacing, not from the 100 given at construction.
    EXPECT_EQ(outline->frame().height(), 5 * (outline->rowHeight() + outline->intercellSpacing().height));

    outline->collapseItem(servers);
    EXPECT_EQ(outline->numberOfRows(), 2);
    EXPECT_TRUE(outline->isItemExpanded(db)) << "children keep their state for the next expansion";
}

// The node is its own child, so opening it with its descendants would never end without a limit.
// The bounds are loose on purpose: more than one row shows that it opened, at most 300 that it
// stopped.
TEST(OutlineViews, ATreeThatHoldsItselfIsCutOff) {
    auto tree = std::make_shared<Tree>();
    auto loop = std::make_shared<Node>("loop");
    loop->children = {loop};
    tree->top = {loop};
    auto outline = std::make_shared<OutlineView>(Rect{0, 0, 200, 100});
    outline->setOutlineDataSource(tree);
    outline->expandItem(loop, true);
    EXPECT_GT(outline->numberOfRows(), 1);
    EXPECT_LE(outline->numberOfRows(), 300);
    loop->children.clear();  // let the node go
}

namespace {

// Answers row heights by name and counts what the outline tells it.
struct Rows : OutlineViewDelegate {
    // Keyed by node name. A name that is missing is answered with 0, on which the outline uses its
    // own row height.
    std::map<std::string, double> heights;
    int selectionChanges = 0;
    std::shared_ptr<View> outlineViewViewForItem(OutlineView&, const ObjectPtr&) override {
        return std::make_shared<View>();
    }
    double outlineViewHeightOfRowByItem(OutlineView&, const ObjectPtr& item) override {
        auto it = heights.find(std::static_pointer_cast<Node>(item)->name);
        return it == heights.end() ? 0 : it->second;
    }
    // Allows only nodes without children, so folders can be clicked but not selected by a click.
    bool outlineViewShouldSelectItem(OutlineView&, const ObjectPtr& item) override {
        return std::static_pointer_cast<Node>(item)->children.empty();
    }
    void outlineViewSelectionDidChange(OutlineView&) override { ++selectionChanges; }
};

// Starts with three rows: 0 is Folder, 1 is Line and 2 is Leaf. Inner sits inside the collapsed
// Folder and becomes row 1 once that opens.
struct ClickedOutline {
    std::shared_ptr<Tree> tree = std::make_shared<Tree>();
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<OutlineView> outline = create<OutlineView>(Rect{0, 0, 200, 100});
    std::shared_ptr<Node> folder = std::make_shared<Node>("Folder"), leaf = std::make_shared<Node>("Leaf"),
                          line = std::make_shared<Node>("Line"), inner = std::make_shared<Node>("Inner");

    ClickedOutline() {
        folder->children = {inner};
        tree->top = {folder, line, leaf};
        // With no spacing and rows of 20, the expected positions are plain sums of heights.
        outline->setIntercellSpacing({0, 0});
        outline->setRowHeight(20);
        outline->setDelegate(rows);
        outline->setOutlineDataSource(tree);
    }
};

}  // namespace

TEST(OutlineViews, RowsTakeTheHeightsTheDelegateGivesTheirItems) {
    ClickedOutline o;
    o.rows->heights = {{"Line", 6}, {"Inner", 30}};
    // The heights were filled in after the outline was built, so it has to ask for them again.
    o.outline->reloadOutline();
    // Folder takes the usual 20, Line is 6 high from y = 20, and Leaf therefore starts at 26.
    EXPECT_EQ(o.outline->rectOfRow(1), (Rect{0, 20, 200, 6}));
    EXPECT_EQ(o.outline->rectOfRow(2), (Rect{0, 26, 200, 20}));
    o.outline->expandItem(o.folder);
    EXPECT_EQ(o.outline->rectOfRow(1), (Rect{0, 20, 200, 30}));
    EXPECT_EQ(o.outline->frame().size.height, 76);
    // The view of a child starts 16 further right and is narrower by as much, while the row itself
    // keeps the full width.
    EXPECT_EQ(o.outline->viewAtRow(1)->frame(), (Rect{16, 20, 184, 30})) << "a level further in";
    EXPECT_EQ(o.outline->rowAtPoint({5, 49}), 1);
    EXPECT_EQ(o.outline->rowAtPoint({5, 52}), 2);
    EXPECT_EQ(o.outline->rowAtPoint({5, 80}), OutlineView::noRow);
}

TEST(OutlineViews, ClicksSelectWhatTheDelegateAllowsAndSendTheAction) {
    ClickedOutline o;
    auto receiver = std::make_shared<Object>();
    std::vector<std::int64_t> clicked;
    receiver->registerSelector("clicked:", [&](const Arguments& arguments) {
        // Records the clicked row only when the outline itself is the sender; -99 would expose any
        // other.
        clicked.push_back(std::any_cast<ObjectPtr>(arguments.at(0)) == o.outline ? o.outline->clickedRow() : -99);
        return std::any{};
    });
    o.outline->setTarget(receiver);
    o.outline->setAction("clicked:");
    // Each click sends the action, even on a row that may not be selected or does not exist; row 7
    // is reported as noRow. The selection stays on row 2 throughout.
    o.outline->userClicksRow(2);
    o.outline->userClicksRow(0);  // a folder, which the delegate keeps unselected
    o.outline->userClicksRow(7);
    EXPECT_EQ(clicked, (std::vector<std::int64_t>{2, 0, OutlineView::noRow}));
    EXPECT_EQ(o.outline->selectedRow(), 2);
    o.outline->setSelectedRow(0);
    EXPECT_EQ(o.outline->selectedRow(), 0) << "code selects without asking";
    // One change came from the click on row 2 and one from setSelectedRow(0); the two clicks in
    // between changed nothing.
    EXPECT_EQ(o.rows->selectionChanges, 2);
}

TEST(OutlineViews, TheSelectedItemStaysSelectedAsRowsOpenAndClose) {
    ClickedOutline o;
    o.outline->selectRow(2);
    // Opening Folder moves Leaf from row 2 to row 3, so the selection has to follow the item and
    // not the number.
    o.outline->expandItem(o.folder);
    EXPECT_EQ(o.outline->itemAtRow(o.outline->selectedRow()), o.leaf);
    // Row 1 is Inner while Folder is open.
    o.outline->setSelectedRow(1);
    o.outline->collapseItem(o.folder);
    EXPECT_EQ(o.outline->selectedRow(), OutlineView::noRow) << "the inner item is hidden";
}
