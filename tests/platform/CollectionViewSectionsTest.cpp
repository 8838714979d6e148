/*
 * Lays out a collection view of two sections with a flow layout and compares the frames with
 * numbers worked out by hand. The fixture connects one object as data source, delegate and source
 * of item sizes. The second test presses an item through a window event, then selects and reloads
 * from code, and uses the delegate's record to tell the two kinds of selection apart.
 */
#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using namespace platform;

namespace {

// Two sections of 3 and 5 items, headers 10 high, the second section's
// items 30 wide.
struct Source : CollectionViewDataSource, CollectionViewDelegate, CollectionViewDelegateFlowLayout {
    // One entry per call to the delegate, so the length shows whether a selection was reported.
    std::vector<std::set<IndexPath>> picks;
    std::int64_t numberOfSectionsInCollectionView(CollectionView&) override { return 2; }
    std::int64_t collectionViewNumberOfItemsInSection(CollectionView&, std::int64_t section) override {
        return section == 0 ? 3 : 5;
    }
    CollectionViewItemPtr collectionViewItemForRepresentedObjectAtIndexPath(CollectionView& view,
                                                                            const IndexPath& path) override {
        return view.makeItem("cell", path);
    }
    std::shared_ptr<View> collectionViewViewForSupplementaryElementOfKind(CollectionView&, const std::string&,
                                                                          const IndexPath&) override {
        return std::make_shared<View>();
    }
    std::optional<Size> collectionViewLayoutSizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                                   const IndexPath& path) override {
        if (path.section == 1) return Size{30, 20};
        // No value leaves the item with the layout's own size, 20 by 20 here.
        return std::nullopt;
    }
    void collectionViewDidSelectItemsAtIndexPaths(CollectionView&, const std::set<IndexPath>& paths) override {
        picks.push_back(paths);
    }
};

struct Sections : ::testing::Test {
    void SetUp() override {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->setItemSize({20, 20});
        // The width of 0 has no effect on the result: the headers below are as wide as the view,
        // and the height alone counts.
        layout->setHeaderReferenceSize({0, 10});
        layout->setSectionInset({2, 5, 3, 5});
        layout->setMinimumInteritemSpacing(4);
        layout->setMinimumLineSpacing(6);
        view->setCollectionViewLayout(layout);
        view->registerItem([] { return std::make_shared<CollectionViewItem>(); }, "cell");
        view->setSelectable(true);
        view->setDelegate(source);
        view->setDataSource(source);
    }
    std::shared_ptr<CollectionView> view = std::make_shared<CollectionView>(Rect{0, 0, 100, 200});
    std::shared_ptr<Source> source = std::make_shared<Source>();
};

TEST_F(Sections, FlowUnderTheirHeadersAndWrapAtTheWidth) {
    ASSERT_EQ(view->numberOfSections(), 2);
    EXPECT_EQ(view->headerViewInSection(0)->frame(), (Rect{0, 0, 100, 10}));
    // Two steps of 20 + 4 from the left inset give x = 5 + 48 = 53, and the header and top inset
    // give y = 10 + 2 = 12. The row ends at 32, and the bottom inset puts the next header at 35.
    EXPECT_EQ(view->frameForItemAtIndexPath({0, 2}), (Rect{53, 12, 20, 20}));
    // Section 1 starts under section 0's row and bottom inset and its header.
    EXPECT_EQ(view->headerViewInSection(1)->frame(), (Rect{0, 35, 100, 10}));
    EXPECT_EQ(view->frameForItemAtIndexPath({1, 0}), (Rect{5, 47, 30, 20}));
    // Three of 30 do not fit in 90 with the spacing: the third wraps.
    EXPECT_EQ(view->frameForItemAtIndexPath({1, 2}), (Rect{5, 73, 30, 20}));
    // Two items fit on a row of section 1, so five take three rows, at 47, 73 and 99. The last
    // ends at 119, and the bottom inset of 3 makes 122.
    EXPECT_EQ(view->collectionViewLayout()->collectionViewContentSize(), (Size{100, 122}));
    EXPECT_EQ(view->indexPathForItemAtPoint({60, 20}), (IndexPath{0, 2}));
    // This point is in the first header, which belongs to no item.
    EXPECT_FALSE(view->indexPathForItemAtPoint({99, 1}));
}

TEST_F(Sections, SelectWhatTheUserPressesAndWhatCodeAsksWithoutTellingTheDelegate) {
    auto window = create<Window>(Rect{0, 0, 100, 200});
    window->setContentView(view);
    window->makeKeyAndOrderFront();
    // The point {15, 57} is inside item {1, 0}, which spans 5 to 35 and 47 to 67. Events carry
    // window coordinates, hence the conversion.
    const auto at = view->convertPointToView({15, 57}, nullptr);
    window->sendEvent(*Event::mouseEvent(Event::Type::leftMouseDown, at, 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(view->selectionIndexPaths(), (std::set<IndexPath>{{1, 0}}));
    EXPECT_EQ(source->picks, (std::vector<std::set<IndexPath>>{{{1, 0}}}));
    EXPECT_TRUE(view->itemAtIndexPath({1, 0})->isSelected());

    // A selection from code replaces the pressed one, and picks keeps its single entry because the
    // delegate is not called.
    view->selectItemsAtIndexPaths({{0, 1}}, CollectionView::ScrollPosition::none);
    EXPECT_EQ(view->selectionIndexPaths(), (std::set<IndexPath>{{0, 1}}));
    EXPECT_FALSE(view->itemAtIndexPath({1, 0})->isSelected());
    EXPECT_EQ(source->picks.size(), 1u);

    auto before = view->itemAtIndexPath({0, 1});
    // Reloading makes a new item object for the path and drops its selection.
    view->reloadItemsAtIndexPaths({{0, 1}});
    EXPECT_NE(view->itemAtIndexPath({0, 1}), before);
    EXPECT_TRUE(view->selectionIndexPaths().empty());
    // The path {9, 9} names no item, and the selection must still be empty after the reload.
    view->selectItemsAtIndexPaths({{0, 0}, {9, 9}}, CollectionView::ScrollPosition::none);
    view->reloadData();
    EXPECT_TRUE(view->selectionIndexPaths().empty());
}

}  // namespace
