/*
 * Checks the geometry of grid, stack and collection views with views of fixed sizes, and the
 * selection of collection items by clicks. Expected frames follow from sizes, spacings and insets,
 * with y growing downwards. Setters on a grid take effect by the time a frame or fitting size is
 * read, while the tests call layout after writing to a row's or column's fields. Clicks go through
 * the collection view, which updates its selection and items and tells its delegate what changed.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/lists/CollectionView.h>
#include <OrvexSDKKit/platform/ui/views/GridView.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>

using namespace platform;

namespace {

ViewPtr sized(double width, double height) { return std::make_shared<View>(Rect{0, 0, width, height}); }

// A view whose first line of text lies `baseline` below its top.
class TextLike : public View {
public:
    // The baseline is simply given, so alignment can be checked without real fonts and their
    // measurements.
    TextLike(double height, double baseline) : View(Rect{0, 0, 40, height}), baseline_(baseline) {}
    double firstBaselineOffsetFromTop() const override { return baseline_; }

private:
    double baseline_;
};

}  // namespace

TEST(GridViews, PlaceViewsInRowsAndColumnsOfTheirLargestViews) {
    auto label1 = sized(60, 17), field1 = sized(150, 22);
    auto label2 = sized(90, 17), field2 = sized(120, 22);
    auto grid = GridView::gridViewWithViews({{label1, field1}, {label2, field2}});
    grid->setRowSpacing(8);
    grid->setColumnSpacing(10);
    // A column is as wide as its widest view, max(60, 90) and max(150, 120), and both rows are 22
    // high. With the spacings that makes 250 by 52.
    EXPECT_EQ(grid->fittingSize(), (Size{90 + 10 + 150, 22 + 8 + 22}));
    // Leading in x, centred in y by default.
    EXPECT_EQ(label1->frame(), (Rect{0, 2.5, 60, 17}));
    // The second column starts at 90 + 10 = 100 and the second row at 22 + 8 = 30. The first label
    // is centred at (22 - 17) / 2 = 2.5.
    EXPECT_EQ(field1->frame(), (Rect{100, 0, 150, 22}));
    EXPECT_EQ(field2->frame(), (Rect{100, 30, 120, 22}));

    grid->column(0).placement = GridCellPlacement::trailing;
    grid->row(0).hidden = true;
    grid->layout();
    // The second row moves up to the top and the spacing between the rows goes too, leaving a
    // height of 22. The label is as wide as its column, so trailing placement still puts it at 0.
    EXPECT_EQ(label2->frame(), (Rect{0, 2.5, 90, 17})) << "the hidden row takes no room";
    EXPECT_EQ(grid->fittingSize().height, 22);
    EXPECT_EQ(label1->frame().size, (Size{0, 0}));
    EXPECT_FALSE(label1->isHidden()) << "the view's own flag stays";
    EXPECT_EQ(grid->cellOfView(field2), (std::pair<std::size_t, std::size_t>{1, 1}));
}

TEST(GridViews, MergedCellsShareTheFirstCellsView) {
    auto title = sized(300, 20);
    auto grid = GridView::gridViewWithViews({{title, nullptr}, {sized(60, 20), sized(100, 20)}});
    grid->setColumnSpacing(10);
    // Arguments are column, row, columns and rows: the merge covers both cells of the first row,
    // and the empty one then answers with the title.
    grid->mergeCells(0, 0, 2, 1);
    EXPECT_EQ(grid->viewAt(1, 0), title);
    EXPECT_EQ(grid->fittingSize().width, 60 + 10 + 100) << "a merged view does not widen its columns";
    // Filling narrows the title from 300 to the 170 its two columns and their spacing offer.
    grid->setXPlacement(GridCellPlacement::fill);
    EXPECT_EQ(title->frame().width(), 170) << "it spans both columns";
}

namespace {

struct Tile : CollectionViewItem {
    // Supplies a plain view for the item, whose frame the layout test compares with the computed
    // one.
    void loadView() override { setView(std::make_shared<View>()); }
};

struct SelectionLog : CollectionViewDelegate {
    // One entry per notification, so that the order and grouping of the changes can be checked as
    // well as the indexes.
    std::vector<std::set<std::int64_t>> selected, deselected;
    void collectionViewDidSelectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>& indexes) override {
        selected.push_back(indexes);
    }
    void collectionViewDidDeselectItemsAtIndexes(CollectionView&, const std::set<std::int64_t>& indexes) override {
        deselected.push_back(indexes);
    }
};

}  // namespace

TEST(GridViews, RowsOnBaselinesLineUpTheFirstLinesOfTheirViews) {
    auto label = std::make_shared<TextLike>(17, 14), field = std::make_shared<TextLike>(22, 18);
    auto below = sized(10, 10);
    auto grid = GridView::gridViewWithViews({{label, field}, {nullptr, below}});
    grid->setRowAlignment(GridRowAlignment::firstBaseline);
    // The deepest baseline, 18, sets the row's line. The label moves down by 18 - 14 = 4 and ends
    // at 21, within the field's height of 22.
    EXPECT_EQ(label->frame().minY() + 14, field->frame().minY() + 18);
    EXPECT_EQ(field->frame().minY(), 0);
    // The 6 is the row spacing a grid has when none is set.
    EXPECT_EQ(grid->fittingSize().height, 22 + 6 + 10) << "the row reaches as low as its lowest view";
    grid->row(0).rowAlignment = GridRowAlignment::none;
    grid->layout();
    EXPECT_EQ(label->frame().minY(), 2.5) << "a row of its own alignment is centred again";
}

TEST(StackViews, RowsOnBaselinesLineUpTheFirstLinesOfTheirViews) {
    auto small = std::make_shared<TextLike>(17, 14), tall = std::make_shared<TextLike>(40, 30);
    auto stack = StackView::stackViewWithViews({small, tall});
    stack->setAlignment(StackView::Alignment::firstBaseline);
    // The small view is lowered by 30 - 14 = 16 and ends at 33, so the tall one still decides the
    // height.
    EXPECT_EQ(stack->fittingSize().height, 40);
    stack->setFrameSize(stack->fittingSize());
    EXPECT_EQ(small->frame().minY() + 14, tall->frame().minY() + 30);
    // The first view's own baseline is 14 down, and its offset of 16 has to be added.
    EXPECT_EQ(stack->firstBaselineOffsetFromTop(), 30) << "the first view's baseline where it is placed";
}

TEST(CollectionViews, MakeAnItemPerObjectInRowsThatWrap) {
    auto collection = std::make_shared<CollectionView>(Rect{0, 0, 230, 300});
    collection->setItemMaker([] { return std::make_shared<Tile>(); });
    collection->setItemSize({64, 64});
    collection->setMinimumInteritemSpacing(8);
    collection->setSectionInset({10, 10, 10, 10});
    collection->setContent({std::string("a"), std::string("b"), std::string("c"), std::string("d")});
    ASSERT_EQ(collection->numberOfItems(), 4);
    EXPECT_EQ(std::any_cast<std::string>(collection->itemAtIndex(3)->representedObject()), "d");
    // The insets leave 230 - 20 = 210, and three items need 3 × 64 + 2 × 8 = 208. The third starts
    // at 10 + 2 × 72 = 154; the spare 2 points are not spread between the items.
    EXPECT_EQ(collection->frameForItemAtIndex(2), (Rect{154, 10, 64, 64})) << "three fit in a row";
    EXPECT_EQ(collection->frameForItemAtIndex(3), (Rect{10, 84, 64, 64}));
    EXPECT_EQ(collection->itemAtIndex(3)->view()->frame(), collection->frameForItemAtIndex(3));
    // Now 140 is left, enough for two items at 136. The third wraps to y = 10 + 64 + 10 = 84,
    // where the second 10 is the line spacing, left at its default.
    collection->setFrameSize({160, 300});
    EXPECT_EQ(collection->frameForItemAtIndex(1), (Rect{82, 10, 64, 64})) << "two fit now";
    EXPECT_EQ(collection->frameForItemAtIndex(2), (Rect{10, 84, 64, 64}));
}

TEST(CollectionViews, SelectWhatTheUserClicks) {
    auto collection = std::make_shared<CollectionView>(Rect{0, 0, 300, 300});
    auto log = std::make_shared<SelectionLog>();
    collection->setDelegate(log);
    collection->setContent({1, 2, 3});
    collection->userClicksItem(0);
    EXPECT_TRUE(collection->selectionIndexes().empty()) << "not selectable";
    collection->setSelectable(true);
    collection->userClicksItem(0);
    // With single selection a click replaces the selection, so item 0 is reported as deselected.
    collection->userClicksItem(2);
    EXPECT_EQ(collection->selectionIndexes(), std::set<std::int64_t>{2});
    EXPECT_TRUE(collection->itemAtIndex(2)->isSelected());
    EXPECT_FALSE(collection->itemAtIndex(0)->isSelected());
    collection->setAllowsMultipleSelection(true);
    // The second argument extends the selection, so item 2 stays selected.
    collection->userClicksItem(1, true);
    EXPECT_EQ(collection->selectionIndexes(), (std::set<std::int64_t>{1, 2}));
    collection->userClicksBackground();
    EXPECT_TRUE(collection->selectionIndexes().empty());
    // The log holds changes and not whole selections: extending {2} by 1 reports just {1}, and the
    // background click reports {1, 2} in one call. The click made before selection was allowed
    // left no entry.
    EXPECT_EQ(log->selected, (std::vector<std::set<std::int64_t>>{{0}, {2}, {1}}));
    EXPECT_EQ(log->deselected, (std::vector<std::set<std::int64_t>>{{0}, {1, 2}}));
    collection->setSelectionIndexes({0, 9});
    EXPECT_EQ(collection->selectionIndexes(), std::set<std::int64_t>{0}) << "indexes past the items are dropped";
}
