/*
 * Checks views that lay out other views: scroll views with their clip views, and split views with
 * their dividers. Compile-time checks come first and keep certain types from being constructed
 * directly. The scroll tests then change a document's size or its clip view and read back the
 * visible origin, the scrollers and the superview. The split tests compare pane and divider
 * rectangles with worked sizes, in part through a recording graphics context.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>
#include <OrvexSDKKit/platform/ui/panels/FontPanel.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>
#include <OrvexSDKKit/platform/ui/text/FontManager.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/views/SplitView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

// The types whose set-up must run after construction are made only by
// create(): constructing one directly (std::make_shared, new, a member)
// does not compile, so none can miss its set-up.
static_assert(!std::is_default_constructible_v<ScrollView>);
// The trait answers only for the argument types it is given. A constructor with a new signature
// therefore needs a line of its own here, or direct construction through it would go unnoticed.
static_assert(!std::is_constructible_v<ScrollView, Rect>);
static_assert(!std::is_default_constructible_v<Window>);
static_assert(!std::is_constructible_v<Window, Rect>);
static_assert(!std::is_constructible_v<Window, Rect, std::uint64_t>);
static_assert(!std::is_default_constructible_v<SavePanel>);
static_assert(!std::is_default_constructible_v<OpenPanel>);
static_assert(!std::is_default_constructible_v<ColorPanel>);
static_assert(!std::is_constructible_v<ColorSwatch, Rect>);
static_assert(!std::is_default_constructible_v<FontManager>);
static_assert(!std::is_constructible_v<FontPanel, std::shared_ptr<FontManager>>);
// The key cannot be made from nothing either, so outside code has no easy way to produce one and
// use it in a constructor call.
static_assert(!std::is_default_constructible_v<CreationKey>);

namespace {

// A scroll view of a host's own, with the constructors it inherits.
class HostScrollView : public ScrollView {
public:
    using ScrollView::ScrollView;
};

}  // namespace

TEST(ScrollViews, EveryScrollViewIsSetUpAndTakesADocument) {
    auto document = std::make_shared<View>(Rect{0, 0, 300, 400});
    // An initializer list needs a single element type, hence the cast of the subclass. The three
    // scroll views live until the loop ends, so the document moves from one living clip view to
    // the next.
    for (const std::shared_ptr<ScrollView>& scrollView :
         {create<ScrollView>(), create<ScrollView>(Rect{0, 0, 100, 100}),
          std::static_pointer_cast<ScrollView>(create<HostScrollView>(Rect{0, 0, 100, 100}))}) {
        ASSERT_TRUE(scrollView->contentView());
        scrollView->setDocumentView(document);
        EXPECT_EQ(scrollView->documentView(), document);
        // The document hangs below the clip view, not directly below the scroll view.
        EXPECT_EQ(document->superview(), scrollView->contentView());
    }
}

TEST(ClipViews, KeepTheVisiblePartWithinTheDocument) {
    auto scrollView = create<ScrollView>(Rect{0, 0, 100, 100});
    auto document = std::make_shared<View>(Rect{0, 0, 300, 400});
    scrollView->setDocumentView(document);
    auto clip = scrollView->contentView();
    // The document is 300 wide and the clip 100, so the origin can go no further than 200. The
    // asked 250 becomes 200, and -20 is raised to 0.
    clip->scrollToPoint({250, -20});
    EXPECT_EQ(clip->bounds().origin, (Point{200, 0}));
    // Nobody scrolls here: the change of the document's frame alone must bring the origin back to
    // 150 - 100 = 50.
    document->setFrameSize({150, 400});
    EXPECT_EQ(clip->bounds().origin, (Point{50, 0})) << "a document that shrinks is followed";
    document->setFrameSize({50, 50});
    EXPECT_EQ(clip->bounds().origin, (Point{0, 0})) << "a small document sits at the origin";
}

TEST(ScrollViews, AutomaticScrollersShowOnlyForALargerDocument) {
    auto scrollView = create<ScrollView>(Rect{0, 0, 100, 100});
    scrollView->setHasVerticalScroller(true);
    scrollView->setAutohidesScrollers(true);
    auto document = std::make_shared<View>(Rect{0, 0, 100, 80});
    // The document is 80 high in a view of 100, so it fits and the scroller stays away. At 180 it
    // no longer fits and the scroller appears.
    scrollView->setDocumentView(document);
    EXPECT_FALSE(scrollView->isVerticalScrollerShown());
    document->setFrameSize({100, 180});
    EXPECT_TRUE(scrollView->isVerticalScrollerShown());
    EXPECT_FALSE(scrollView->isHorizontalScrollerShown()) << "there is none";
    // Without automatic hiding the scroller stays in view even for a document only 10 high.
    scrollView->setAutohidesScrollers(false);
    document->setFrameSize({100, 10});
    EXPECT_TRUE(scrollView->isVerticalScrollerShown());
}

TEST(ScrollViews, ANewClipViewTakesOverTheDocument) {
    auto scrollView = create<ScrollView>(Rect{0, 0, 100, 100});
    auto document = std::make_shared<View>(Rect{0, 0, 300, 400});
    scrollView->setDocumentView(document);
    // The clip view is made without a frame, so the 100 by 100 checked below must come from the
    // scroll view. The document has to change its superview as well, or it would still hang in the
    // old clip view.
    auto clip = std::make_shared<ClipView>();
    scrollView->setContentView(clip);
    EXPECT_EQ(scrollView->contentView(), clip);
    EXPECT_EQ(clip->documentView(), document);
    EXPECT_EQ(clip->frame(), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(document->superview(), clip);
}

struct SplitCase {
    const char* name;
    bool vertical;
    SplitView::DividerStyle style;
    // Expected frames in subview order. The test reads exactly two of them, so a case must give at
    // least that many.
    std::vector<Rect> panes;
    Rect firstDivider;
    // GoogleTest finds this friend through the argument's type and prints the case name, where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitViews : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitViews, SharesTheRoomAndDrawsDividersBetweenThePanes) {
    const auto& param = GetParam();
    // One pixel more than an even size leaves whole numbers once the divider is taken off. Thin:
    // (201 - 1) / 2 = 100 wide. Thick: (101 - 9) / 2 = 46 high, with the second pane starting at
    // 46 + 9 = 55.
    auto split = std::make_shared<SplitView>(Rect{0, 0, 201, 101});
    split->setVertical(param.vertical);
    split->setDividerStyle(param.style);
    // Two panes of the same size share the room equally.
    for (int i = 0; i < 2; ++i) split->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    split->adjustSubviews();
    ASSERT_EQ(split->dividerCount(), 1u);
    EXPECT_EQ(split->subviews()[0]->frame(), param.panes[0]);
    EXPECT_EQ(split->subviews()[1]->frame(), param.panes[1]);
    EXPECT_EQ(split->dividerRect(0), param.firstDivider);
    // Two panes have one divider, so index 1 is already past the end and gives an empty rectangle.
    EXPECT_EQ(split->dividerRect(1), Rect{}) << "no divider after the last pane";

    testkit::RecordingScope recording;
    split->draw(split->bounds(), recording.context());
    auto fills = recording.context().operationsOfKind(RecordingGraphicsContext::Kind::fillRect);
    // Stops here when nothing was filled, because the next line reads the first fill.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, param.firstDivider);
}

// The last argument turns the case name into part of the test name, so names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orientations, SplitViews,
                         ::testing::Values(SplitCase{"verticalThin",
                                                     true,
                                                     SplitView::DividerStyle::thin,
                                                     {{0, 0, 100, 101}, {101, 0, 100, 101}},
                                                     {100, 0, 1, 101}},
                                           SplitCase{"horizontalThick",
                                                     false,
                                                     SplitView::DividerStyle::thick,
                                                     {{0, 0, 201, 46}, {0, 55, 201, 46}},
                                                     {0, 46, 201, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitViews, MovingADividerResizesItsNeighbours) {
    auto split = std::make_shared<SplitView>(Rect{0, 0, 201, 100});
    split->setVertical(true);
    split->setDividerStyle(SplitView::DividerStyle::thin);
    split->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    split->addArrangedSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    split->setPositionOfDivider(50, 0);
    EXPECT_EQ(split->subviews()[0]->frame().width(), 50);
    // The divider takes the point from 50 to 51, which leaves 201 - 51 = 150 for the second pane.
    EXPECT_EQ(split->subviews()[1]->frame(), (Rect{51, 0, 150, 100}));
    split->setPositionOfDivider(500, 0);
    EXPECT_EQ(split->subviews()[1]->frame().width(), 0) << "kept within the split view";
    // After the clamped move the first pane has 200 and the second 0. Of 402 points the divider
    // keeps 1, and the remaining 401 are shared in that same proportion, so the first pane gets
    // everything.
    split->setFrameSize({402, 100});
    EXPECT_EQ(split->subviews()[0]->frame().width(), 401) << "proportions are kept when the view grows";
}
