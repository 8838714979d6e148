/*
 * Checks the popover that hosts the system's image generator and passes its result to a delegate.
 * Each test shows the popover on an anchor view, takes the generator out of it and plays the user:
 * creating an image file or a glyph, or cancelling. The collecting delegate then tells whether an
 * image arrived, and the popover whether it closed. The parameterised test walks through system
 * versions, since these decide whether the popover appears and what is asked of the generator.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXImagePlaygroundPopoverController.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/GenerationAvailability.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

using namespace platform;
using Playground = VXImagePlaygroundPopoverController;

namespace {

// Keeps every image in order of arrival, so the size of the list is also the number of times the
// delegate was told.
class ImageCollector : public VXImagePlaygroundPopoverControllerDelegate {
public:
    void imagePlaygroundPopoverController(Playground&, const ImagePtr& image) override { images.push_back(image); }
    std::vector<ImagePtr> images;
};

class ImagePlayground : public testkit::ApplicationTest {
protected:
    // Sets a version on which the popover appears, as the tests other than the version cases rely
    // on it.
    void SetUp() override {
        window->setContentView(anchor);
        window->makeKeyAndOrderFront();
        Application::shared()->setSystemVersion({26, 0, 0});
        playground->setDelegate(collector);
    }
    void TearDown() override {
        for (const auto& popover : Popover::shownPopovers()) popover->close();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    // Shows the popover and gives the generation view the user works in.
    ImageGenerationControllerPtr shown() {
        playground->show({}, anchor, RectEdge::maxY);
        if (!playground->popover()) return nullptr;
        return std::dynamic_pointer_cast<ImageGenerationController>(playground->popover()->contentViewController());
    }

    // Declared first, so generation is switched on before the other members are built and stays on
    // until they are gone.
    testkit::GenerationAvailability availability{true};
    WindowPtr window = create<Window>(Rect{0, 0, 200, 100});
    ViewPtr anchor = std::make_shared<View>(Rect{0, 0, 200, 100});
    // The 32x32 given here is the size file results are expected to take, and the one requested
    // from the generator on the newest version.
    std::shared_ptr<Playground> playground = std::make_shared<Playground>(Size{32, 32}, Playground::Style::icon);
    std::shared_ptr<ImageCollector> collector = std::make_shared<ImageCollector>();
};

// One system version and what the popover must do there. When shows is false the test stops early
// and the remaining flags are not looked at.
struct VersionCase {
    std::string label;
    OperatingSystemVersion version;
    bool shows;
    bool emojiOnly;
    bool personalizationDisabled;
    bool sizeRequested;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.label; }

class ImagePlaygroundVersions : public ImagePlayground, public testing::WithParamInterface<VersionCase> {};

}  // namespace

// A controller without an icon size and style must not compile.
static_assert(!std::is_default_constructible_v<Playground>);

TEST_P(ImagePlaygroundVersions, AskTheGeneratorForWhatTheSystemVersionOffers) {
    const auto& row = GetParam();
    // Replaces the version from SetUp before the popover is shown, because the generator is
    // configured during show().
    Application::shared()->setSystemVersion(row.version);
    auto generator = shown();
    // The comparison covers both directions: a missing popover on a supported version fails, and
    // so does one that appears too early.
    ASSERT_EQ(generator != nullptr, row.shows);
    if (!row.shows) return;
    EXPECT_TRUE(playground->popover()->isShown());
    EXPECT_EQ(playground->popover()->behavior(), Popover::Behavior::semitransient);
    EXPECT_EQ(playground->popover()->positioningView(), anchor);
    EXPECT_EQ(playground->popover()->preferredEdge(), RectEdge::maxY);
    if (row.emojiOnly) {
        EXPECT_EQ(generator->allowedGenerationStyles(), std::vector<ImageGenerationStyle>{ImageGenerationStyle::emoji});
        EXPECT_EQ(generator->selectedGenerationStyle(), ImageGenerationStyle::emoji);
    } else {
        EXPECT_EQ(generator->allowedGenerationStyles().size(), 3u) << "the generator's own styles";
        EXPECT_FALSE(generator->selectedGenerationStyle());
    }
    // Below 26.4 the options must be absent altogether, not merely left at their defaults. From
    // there on personalization is disabled, and the size is requested only in the row for 27.
    EXPECT_EQ(generator->options().has_value(), row.personalizationDisabled);
    if (generator->options()) {
        EXPECT_EQ(generator->options()->personalization, ImageGenerationOptions::Personalization::disabled);
        EXPECT_EQ(generator->options()->sizeClosestTo.has_value(), row.sizeRequested);
        if (row.sizeRequested) {
            EXPECT_EQ(*generator->options()->sizeClosestTo, (Size{32, 32}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ImagePlaygroundVersions,
                         testing::Values(VersionCase{"15.3", {15, 3, 0}, false, false, false, false},
                                         VersionCase{"15.4", {15, 4, 0}, true, false, false, false},
                                         VersionCase{"26.3", {26, 3, 9}, true, false, false, false},
                                         VersionCase{"26.4", {26, 4, 0}, true, false, true, false},
                                         VersionCase{"27", {27, 0, 0}, true, true, true, true}),
                         testkit::NamedBy<&VersionCase::label>());

TEST_F(ImagePlayground, WhereGenerationIsUnavailableOnlyTheEarlierPopoverCloses) {
    auto generator = shown();
    ASSERT_TRUE(generator);
    auto earlier = playground->popover();
    // Taken away only after the first showing, so the second call finds an open popover and no
    // generator. It has to close the old one without making a new one, and popover() keeps
    // returning the closed one.
    ImageGenerationController::setAvailabilityProvider(nullptr);
    EXPECT_FALSE(ImageGenerationController::isAvailable()) << "the system offers no generator";
    playground->show({}, anchor, RectEdge::maxY);
    EXPECT_FALSE(earlier->isShown());
    EXPECT_EQ(playground->popover(), earlier);
}

// The file is 256x128, so it is neither square nor at icon size. The image handed on reports 32x32
// while its bitmap keeps all 256 pixels of width: only the display size is set, and nothing is
// resampled.
TEST_F(ImagePlayground, AFileResultIsHandedOnAtTheIconSizeAndClosesThePopover) {
    testkit::ScratchDirectory folder;
    auto png = testkit::solidBitmap(256, 128, testkit::green)->representationUsingType(BitmapImageRep::FileType::png);
    ASSERT_TRUE(png);
    const auto path = folder.write("generated.png", {*png});
    auto generator = shown();
    ASSERT_TRUE(generator);
    generator->userCreatesImageAt(URL::fileURL(path.string()));
    ASSERT_EQ(collector->images.size(), 1u);
    EXPECT_EQ(collector->images[0]->size(), (Size{32, 32}));
    EXPECT_EQ(collector->images[0]->representations().front()->pixelsWide(), 256);
    EXPECT_FALSE(playground->popover()->isShown());
}

// The file name promises a PNG but the content cannot be decoded. The user's session still ends,
// so the popover closes although the delegate hears nothing.
TEST_F(ImagePlayground, AFileThatIsNoImageIsDroppedAndThePopoverCloses) {
    testkit::ScratchDirectory folder;
    const auto path = folder.write("generated.png", {Data::fromString("not a picture")});
    auto generator = shown();
    ASSERT_TRUE(generator);
    generator->userCreatesImageAt(URL::fileURL(path.string()));
    EXPECT_TRUE(collector->images.empty());
    EXPECT_FALSE(playground->popover()->isShown());
}

// Here the glyph's own 28x30 wins over the controller's 32x32, unlike for a file result. The
// 64-pixel bitmap is passed on at full resolution.
TEST_F(ImagePlayground, AGlyphResultTakesTheSizeTheGlyphReports) {
    auto generator = shown();
    ASSERT_TRUE(generator);
    auto bitmap = testkit::solidBitmap(64, 64, testkit::blue)->bitmap();
    generator->userCreatesGlyph(std::make_shared<AdaptiveImageGlyph>(bitmap, Point{2, 3}, Size{28, 30}));
    ASSERT_EQ(collector->images.size(), 1u);
    EXPECT_EQ(collector->images[0]->size(), (Size{28, 30}));
    EXPECT_EQ(collector->images[0]->representations().front()->pixelsWide(), 64);
    EXPECT_FALSE(playground->popover()->isShown());
}

// A glyph with a null bitmap does not count as a result, so the user can carry on in the open
// popover. This differs from an unreadable file, which closes it.
TEST_F(ImagePlayground, AGlyphWithoutAnImageIsIgnoredAndThePopoverStaysOpen) {
    auto generator = shown();
    ASSERT_TRUE(generator);
    generator->userCreatesGlyph(std::make_shared<AdaptiveImageGlyph>(nullptr, Point{}, Size{}));
    EXPECT_TRUE(collector->images.empty());
    EXPECT_TRUE(playground->popover()->isShown());
}

TEST_F(ImagePlayground, CancellingClosesWithoutTellingTheDelegate) {
    auto generator = shown();
    ASSERT_TRUE(generator);
    generator->userCancels();
    EXPECT_TRUE(collector->images.empty());
    EXPECT_FALSE(playground->popover()->isShown());
}

// Closing must not depend on anyone receiving the image; otherwise the popover would stay open
// whenever no delegate is set.
TEST_F(ImagePlayground, WithoutADelegateTheImageIsDroppedButThePopoverStillCloses) {
    playground->setDelegate(nullptr);
    auto generator = shown();
    ASSERT_TRUE(generator);
    generator->userCreatesGlyph(
        std::make_shared<AdaptiveImageGlyph>(testkit::solidBitmap(8, 8, testkit::red)->bitmap(), Point{}, Size{8, 8}));
    EXPECT_FALSE(playground->popover()->isShown());
    // Each showing makes a new popover.
    auto first = playground->popover();
    // Called only for its effect of showing the popover again; the returned generator is not
    // needed.
    shown();
    EXPECT_NE(playground->popover(), first);
}
