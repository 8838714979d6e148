#include <gtest/gtest.h>

#include <map>

#include <OrvexSDKKit/platform/ui/OutlineView.h>

using namespace platform;

namespace {

struct Node : Object {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
    explicit Node(std::string name) : name(std::move(name)) {}
};

// A folder tree: the root's children are the top-level nodes.
struct Tree : OutlineViewDataSource {
    std::vector<std::shared_ptr<Node>> top;
    const std::vector<std::shared_ptr<Node>>& childrenOf(const ObjectPtr& item) {
        return item ? std::static_pointer_cast<Node>(item)->children : top;
    }
    std::int64_t outlineViewNumberOfChildrenOfItem(OutlineView&, const ObjectPtr& item) override {
        return std::int64_t(childrenOf(item).size());
    }
    ObjectPtr outlineViewChildOfItem(OutlineView&, std::int64_t index, const ObjectPtr& item) override {
        return childrenOf(item).at(std::size_t(index));
    }
    bool outlineViewIsItemExpandable(OutlineView&, const ObjectPtr& item) override { return !childrenOf(item).empty(); }
};

}  // namespace

TEST(OutlineViews, ShowTheChildrenOfExpandedItemsOneLevelDeeper) {
    auto tree = std::make_shared<Tree>();
    auto servers = std::make_shared<Node>("Servers"), web = std::make_shared<Node>("Web"),
         db = std::make_shared<Node>("Databases"), prod = std::make_shared<Node>("Production");
    db->children = {prod};
    servers->children = {web, db};
    tree->top = {servers, std::make_shared<Node>("Gateways")};
    auto outline = std::make_shared<OutlineView>(Rect{0, 0, 200, 100});
    outline->setOutlineDataSource(tree);
    EXPECT_EQ(outline->numberOfRows(), 2);

    outline->expandItem(servers);
    EXPECT_EQ(outline->numberOfRows(), 4);
    EXPECT_EQ(outline->itemAtRow(2), db);
    EXPECT_EQ(outline->levelForItem(db), 1);
    EXPECT_EQ(outline->parentForItem(db), servers);
    EXPECT_EQ(outline->rowForItem(prod), -1) << "inside a collapsed item";

    outline->expandItem(web);
    EXPECT_FALSE(outline->isItemExpanded(web)) << "an item without children does not expand";
    outline->collapseItem(servers);
    outline->expandItem(servers, true);
    EXPECT_EQ(outline->numberOfRows(), 5);
    EXPECT_EQ(outline->levelForItem(prod), 2);
    EXPECT_EQ(outline->frame().height(), 5 * (outline->rowHeight() + outline->intercellSpacing().height));

    outline->collapseItem(servers);
    EXPECT_EQ(outline->numberOfRows(), 2);
    EXPECT_TRUE(outline->isItemExpanded(db)) << "children keep their state for the next expansion";
}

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
