/*
 * Checks where views end up: points and rectangles converted between nested coordinate systems, a
 * document scrolled in a viewport, table rows stacked, constraints solved. The tests build small
 * view trees with round-number frames, act on them and compare the resulting frames or scroll
 * offsets exactly. Unflipped views measure y up from the bottom and flipped ones down from the
 * top, and many expected numbers turn on that difference.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/testing/FlippedView.h>

#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/lists/TableView.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::View;

TEST(ViewCoordinates, ConvertThroughFlippedAndUnflippedViews) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 400, 300});
    auto flipped = std::make_shared<testkit::FlippedView>(Rect{20, 30, 200, 100});
    auto inner = std::make_shared<View>(Rect{10, 10, 50, 40});
    window->contentView()->addSubview(flipped);
    flipped->addSubview(inner);
    // The flipped view's (0, 0) is its top left: 30 + 100 up from the window's bottom.
    EXPECT_EQ(flipped->convertPointToView({0, 0}, nullptr), (Point{20, 130}));
    // The inner view is unflipped inside a flipped one: its origin is its bottom left, 10 + 40 down.
    EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{30, 80}));
    // Inner spans y 10 to 50 in the flipped view, with its own bottom at 50, so a point 5 above
    // that bottom lies at 50 - 5 = 45. The next check runs the same step backwards.
    EXPECT_EQ(inner->convertPointToView({5, 5}, flipped.get()), (Point{15, 45}));
    EXPECT_EQ(inner->convertPointFromView({15, 45}, flipped.get()), (Point{5, 5}));
    EXPECT_EQ(inner->convertRectToView({0, 0, 50, 40}, nullptr), (Rect{30, 80, 50, 40}));
    EXPECT_EQ(window->contentView()->convertRectFromView({0, 0, 50, 40}, inner.get()), (Rect{30, 80, 50, 40}));
}

// A 50-high viewport onto a 400-high document, so the scroll offset can run from 0 to 350. The
// offset is read from the content view's bounds origin.
struct Scroller {
    std::shared_ptr<platform::ScrollView> scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, 50});
    std::shared_ptr<testkit::FlippedView> document = std::make_shared<testkit::FlippedView>(Rect{0, 0, 100, 400});
    Scroller() { scrollView->setDocumentView(document); }
    Point position() const { return scrollView->contentView()->bounds().origin; }
};

TEST(Scrolling, ScrollsAsLittleAsNeededAndStaysWithinTheDocument) {
    Scroller s;
    EXPECT_FALSE(s.document->scrollRectToVisible({0, 10, 100, 20})) << "already visible";
    EXPECT_TRUE(s.document->scrollRectToVisible({0, 100, 100, 20}));
    EXPECT_EQ(s.position(), (Point{0, 70})) << "the rectangle's bottom meets the visible bottom";
    EXPECT_TRUE(s.document->scrollRectToVisible({0, 60, 100, 20}));
    EXPECT_EQ(s.position(), (Point{0, 60})) << "its top meets the visible top";
    EXPECT_TRUE(s.document->scrollRectToVisible({0, 200, 100, 120}));
    EXPECT_EQ(s.position(), (Point{0, 200})) << "too tall to show: its start";
    // The rectangle's bottom, 390 + 40 = 430, would ask for offset 380; the last full viewport
    // starts at 400 - 50 = 350.
    s.document->scrollRectToVisible({0, 390, 100, 40});
    EXPECT_EQ(s.position(), (Point{0, 350})) << "never past the document's end";
    EXPECT_EQ(s.document->enclosingScrollView(), s.scrollView);
}

class Rows : public platform::TableViewDataSource {
public:
    explicit Rows(std::int64_t count) : count(count) {}
    std::int64_t numberOfRowsInTableView(platform::TableView&) override { return count; }
    std::int64_t count;
};

TEST(Tables, RowsStackFromTheTopAndScrollIntoView) {
    auto rows = std::make_shared<Rows>(10);
    auto table = std::make_shared<platform::TableView>(Rect{0, 0, 100, 0});
    table->setRowHeight(18);
    table->setDataSource(rows);
    // A row takes 20, its height of 18 plus 2 of spacing, so ten rows give 200. The table has
    // sized itself on getting its data source, though its frame began with height 0.
    EXPECT_EQ(table->frame().size.height, 200);
    EXPECT_EQ(table->rectOfRow(2), (Rect{0, 40, 100, 20}));
    // Rows count from 0, so 10 is one past the last and gives the empty rectangle.
    EXPECT_EQ(table->rectOfRow(10), Rect{});
    auto scrollView = platform::create<platform::ScrollView>(Rect{0, 0, 100, 50});
    scrollView->setDocumentView(table);
    table->scrollRowToVisible(5);
    // Row 5 covers 100 to 120, and its bottom meets the viewport's bottom at 120 - 50 = 70.
    EXPECT_EQ(scrollView->contentView()->bounds().origin, (Point{0, 70}));
    rows->count = 2;
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(table->frame().size.height, 40);
}

TEST(Constraints, AnchorsActivateOnTheViewThatHoldsBothItems) {
    auto window = platform::create<platform::Window>(Rect{0, 0, 400, 300});
    auto container = std::make_shared<View>(Rect{0, 0, 400, 300});
    auto child = std::make_shared<View>(Rect{5, 5, 10, 10});
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    window->setContentView(container);
    container->addSubview(child);
    auto guide = window->contentLayoutGuide();
    EXPECT_EQ(guide->owningView(), container);
    platform::LayoutConstraint::activateConstraints({
        guide->topAnchor().constraintEqualToAnchor(child->topAnchor(), 0),
        child->leftAnchor().constraintEqualToAnchor(container->leftAnchor(), 30),
        container->rightAnchor().constraintEqualToAnchor(child->rightAnchor(), 10),
        container->bottomAnchor().constraintEqualToAnchor(child->bottomAnchor(), 20),
    });
    EXPECT_EQ(container->constraints().size(), 4u);
    // The right edge is 400 - 10 = 390, so the width is 390 - 30 = 360. The bottom sits 20 up and
    // the top meets the guide at 300, which leaves a height of 280.
    EXPECT_EQ(child->frame(), (Rect{30, 20, 360, 280}));
    auto stranger = std::make_shared<View>();
    platform::LayoutConstraint::activateConstraints(
        {stranger->topAnchor().constraintEqualToAnchor(child->topAnchor())});
    EXPECT_EQ(container->constraints().size(), 4u) << "items that share no view stay inactive";
}

}  // namespace
