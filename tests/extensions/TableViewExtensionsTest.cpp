#include <OrvexSDKKit/extensions/TableViewExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/views/ScrollView.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::TableView;

class Rows : public platform::TableViewDataSource {
public:
    std::int64_t numberOfRowsInTableView(TableView&) override { return 10; }
};

// Ten rows of 20 points in a table 100 wide, shown through `visibleHeight` points.
struct ScrolledTable {
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 0, 100, 0});
    std::shared_ptr<platform::ScrollView> scrollView;

    explicit ScrolledTable(double visibleHeight) {
        table->setRowHeight(18);
        table->setDataSource(rows);
        if (visibleHeight > 0) {
            scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, visibleHeight});
            scrollView->setDocumentView(table);
        }
    }
    Point position() const { return scrollView->contentView()->bounds().origin; }
};

TEST(RectForRowWithBufferRows, TheLargestBufferThatFits) {
    const struct {
        double visibleHeight;
        std::int64_t row, buffer;
        Rect expected;
    } cases[] = {
        // Row 0: the one-point strip at the top of the flipped table stands for the rows above.
        {61, 0, 2, {0, 0, 100, 60}},      // row 0, strip and row 2
        {59, 0, 2, {0, 0, 100, 40}},      // row 0, strip and row 1
        {39, 0, 2, {0, 0, 100, 20}},      // row 0 alone
        {100, 5, 2, {0, 60, 100, 100}},   // rows 3 to 7
        {99, 5, 2, {0, 80, 100, 60}},     // rows 4 to 6
        {100, 9, 2, {0, 140, 100, 60}},   // the last row: rows 7 to 9 and the strip at the bottom
        {100, 8, 3, {0, 100, 100, 100}},  // below stops at the last row
        {100, 5, 0, {0, 100, 100, 20}},  {100, 5, -1, {0, 100, 100, 20}},
        {0, 5, 2, {0, 100, 100, 20}},  // no scroll view: nothing fits
    };
    for (const auto& c : cases) {
        ScrolledTable t(c.visibleHeight);
        EXPECT_EQ(vx_rectForRow(*t.table, c.row, c.buffer), c.expected)
            << "visible " << c.visibleHeight << ", row " << c.row << ", buffer " << c.buffer;
    }
}

class Unflipped : public TableView {
public:
    using TableView::TableView;
    bool isFlipped() const override { return false; }
};

TEST(RectForRowWithBufferRows, TheStripsLieAtTheOtherEdgesOfAnUnflippedTable) {
    auto table = std::make_shared<Unflipped>(Rect{0, 0, 100, 0});
    table->setRowHeight(18);
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    auto scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, 1000});
    scrollView->setDocumentView(table);
    // Row 0 and the strip at maximum y − 1 (199) reach to the table's top.
    EXPECT_EQ(vx_rectForRow(*table, 0, 1), (Rect{0, 0, 100, 200}));
    // The last row and the strip at minimum y (0).
    EXPECT_EQ(vx_rectForRow(*table, 9, 1), (Rect{0, 0, 100, 200}));
}

TEST(ScrollRowWithBufferRows, ScrollsTheBufferedRectangleOrTheRowAlone) {
    ScrolledTable buffered(60);
    vx_scrollRowToVisible(*buffered.table, 5, 1);
    EXPECT_EQ(buffered.position(), (Point{0, 80})) << "rows 4 to 6";
    ScrolledTable plain(60);
    vx_scrollRowToVisible(*plain.table, 5, 0);
    EXPECT_EQ(plain.position(), (Point{0, 60})) << "row 5's bottom at the visible bottom";
}

TEST(ScrollRowWithBufferRows, ATableThatAnswersTheRectangleItselfIsHonoured) {
    ScrolledTable t(60);
    t.table->registerSelector("vx_rectForRow:fittingBufferRowCount:", [](const platform::Arguments&) {
        return std::any(Rect{0, 150, 100, 10});
    });
    vx_scrollRowToVisible(*t.table, 1, 1);
    EXPECT_EQ(t.position(), (Point{0, 100}));
    ScrolledTable empty(60);
    empty.table->registerSelector("vx_rectForRow:fittingBufferRowCount:",
                                  [](const platform::Arguments&) { return std::any(Rect{}); });
    vx_scrollRowToVisible(*empty.table, 5, 1);
    EXPECT_EQ(empty.position(), (Point{0, 60})) << "an empty rectangle falls back to the row";
}

}  // namespace
