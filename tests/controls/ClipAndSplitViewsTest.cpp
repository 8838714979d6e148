/*
 * Checks how the clip view places its document and how the split view sizes, colours and draws its
 * dividers. The geometry tests call the constraining method directly or read the bounds after a
 * document is set. The drawing tests put a recording context in place, let the view draw and then
 * inspect the recorded operations, so they need no pixels. The colour tests run on the application
 * fixture because the divider's colour depends on whether the shared application is active.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXCenteringClipView.h>
#include <OrvexSDKKit/controls/VXSplitView.h>
#include <OrvexSDKKit/extensions/ViewExtensions.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

// The document is set last, on a clip that already has its size, so the returned view has had its
// chance to centre it.
std::shared_ptr<VXCenteringClipView> clipShowing(Size document, Size visible) {
    auto clip = std::make_shared<VXCenteringClipView>(Rect{{0, 0}, visible});
    clip->setDocumentView(std::make_shared<View>(Rect{{0, 0}, document}));
    return clip;
}

}  // namespace

TEST(CenteringClipView, CentresASmallDocument) {
    auto clip = clipShowing({200, 100}, {500, 300});
    EXPECT_EQ(clip->constrainBoundsRect({0, 0, 500, 300}).origin, (Point{-150, -100}));
    EXPECT_EQ(clip->bounds().origin, (Point{-150, -100})) << "already when the document comes";
}

TEST(CenteringClipView, CentresOnlyTheAxisWhereTheDocumentIsSmaller) {
    auto clip = clipShowing({600, 100}, {500, 300});
    // The document is 600 wide in a clip of 500, so x may run from 0 to 100: 40 is kept and 900
    // becomes 100. Vertically it is smaller, which gives (100 - 300) / 2 = -100.
    auto rect = clip->constrainBoundsRect({40, 0, 500, 300});
    EXPECT_EQ(rect.origin, (Point{40, -100})) << "the platform's x";
    EXPECT_EQ(clip->constrainBoundsRect({900, 0, 500, 300}).origin.x, 100) << "still kept within the document";
    auto alone = std::make_shared<VXCenteringClipView>(Rect{0, 0, 50, 50});
    EXPECT_EQ(alone->constrainBoundsRect({-5, -5, 50, 50}), (Rect{0, 0, 50, 50})) << "no document: the platform's";
}

TEST(CenteringClipView, NeverDrawsItsBackground) {
    auto clip = clipShowing({10, 10}, {50, 50});
    // Asks for a background first, so the test fails if the setter has an effect.
    clip->setDrawsBackground(true);
    EXPECT_FALSE(clip->drawsBackground());
    testkit::RecordingScope recording;
    clip->draw(clip->bounds(), recording.context());
    EXPECT_TRUE(recording.operations().empty());
}

TEST(CenteringClipView, CentresTheDocumentOfAScrollView) {
    auto scrollView = create<ScrollView>(Rect{0, 0, 300, 300});
    // The document is set before the centring clip view, so replacing the content view has to hand
    // it over. Across, (100 - 300) / 2 = -100; down, 400 exceeds 300 and the origin stays 0.
    scrollView->setDocumentView(std::make_shared<View>(Rect{0, 0, 100, 400}));
    scrollView->setContentView(std::make_shared<VXCenteringClipView>());
    EXPECT_EQ(scrollView->contentView()->bounds().origin, (Point{-100, 0}));
}

class SplitViewDividers : public testkit::ApplicationTest {
protected:
    std::shared_ptr<VXSplitView> split = std::make_shared<VXSplitView>(Rect{0, 0, 201, 100});
    void SetUp() override {
        split->setVertical(true);
        split->addSubview(std::make_shared<View>(Rect{0, 0, 10, 100}));
        // One pane is added as a subview and the other as an arranged subview; both must count as
        // panes, or there would be no divider between them.
        split->addArrangedSubview(std::make_shared<View>(Rect{0, 0, 10, 100}));
    }
    std::vector<RecordingGraphicsContext::Operation> drawnDividers() {
        testkit::RecordingScope recording;
        split->draw(split->bounds(), recording.context());
        // Keeps only the filled rectangles, so other operations recorded while drawing do not
        // affect the counts.
        return recording.context().operationsOfKind(RecordingGraphicsContext::Kind::fillRect);
    }
};

TEST_F(SplitViewDividers, HasOnePointThinDividersWhateverItIsTold) {
    split->setDividerStyle(platform::SplitView::DividerStyle::thick);
    EXPECT_EQ(split->dividerStyle(), platform::SplitView::DividerStyle::thin);
    EXPECT_EQ(split->dividerThickness(), 1);
    EXPECT_EQ(split->dividerRect(0), (Rect{100, 0, 1, 100}));
}

TEST_F(SplitViewDividers, DividerColourFollowsWhetherTheApplicationIsActive) {
    auto application = Application::shared();
    EXPECT_TRUE(colorsEqual(split->dividerColor(), vx_activeLineColor(*split)));
    application->deactivate();
    EXPECT_TRUE(colorsEqual(split->dividerColor(), vx_inactiveLineColor(*split)));

    // Set while the application is inactive, so it shows at once; after activation the default
    // active colour must still be in use.
    split->setCustomInactiveLineColor(Color::red());
    EXPECT_TRUE(colorsEqual(split->dividerColor(), Color::red()));
    application->activate();
    EXPECT_TRUE(colorsEqual(split->dividerColor(), vx_activeLineColor(*split))) << "only the inactive case changed";
    split->setCustomActiveLineColor(Color::blue());
    EXPECT_TRUE(colorsEqual(split->dividerColor(), Color::blue()));
}

TEST_F(SplitViewDividers, DrawsOneStripPerDividerInItsColour) {
    split->setCustomActiveLineColor(Color::red());
    auto fills = drawnDividers();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{100, 0, 1, 100}));
    EXPECT_EQ(fills[0].color, (RGBA{1, 0, 0, 1}));

    split->setVertical(false);
    split->drawDividerInRect({0, 40, 201, 7});
    testkit::RecordingScope recording;
    // The method takes no context and paints into the current one, which the recording scope
    // supplies.
    split->drawDividerInRect({0, 40, 201, 7});
    ASSERT_EQ(recording.operations().size(), 1u);
    EXPECT_EQ(recording.operations()[0].rect, (Rect{0, 40, 201, 1})) << "the thickness, not the rectangle's height";

    split->setCustomActiveLineColor(Color::clear());
    EXPECT_TRUE(drawnDividers().empty()) << "a clear divider draws nothing";
}
