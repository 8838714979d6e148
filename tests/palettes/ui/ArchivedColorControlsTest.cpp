/*
 * Builds the colour controls from archive text and checks that they end up like ones built in
 * code. Most cases make a second object with create or make_shared and compare the two, so the
 * expected frames, colours and tracking areas come from the code-made twin and not from constants.
 * The archive classes are registered before any text is read: the fixture does it for the TEST_F
 * cases, and the death test does it inside its own statement.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <OrvexSDKKit/palettes/ui/VXColorButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerMenuItemView.h>
#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/palettes/ui/VXPalettesArchiveClasses.h>
#include <OrvexSDKKit/palettes/ui/VXPopoverColorWell.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ArchivedObjects.h>

using namespace platform;
using testkit::objectFromArchive;

namespace {

class ArchivedColorControls : public testkit::ApplicationTest {
protected:
    // Runs again before each test in the same process, so registering the classes has to tolerate
    // repeats.
    void SetUp() override { vx_registerPalettesArchiveClasses(); }
};

}  // namespace

TEST_F(ArchivedColorControls, AColourPanelControllerFromAnArchiveLoadsAPlainViewAsTheCodeMadeOneDoes) {
    auto controller = objectFromArchive<VXColorPanelViewController>(
        R"(VXColorPanelViewController { title = "Colours" })");
    auto made = create<VXColorPanelViewController>();
    EXPECT_EQ(controller->title(), "Colours");
    // The archive text names no delegate, so none may be set.
    EXPECT_EQ(controller->delegate(), nullptr);
    EXPECT_EQ(controller->view()->className(), made->view()->className());
    EXPECT_EQ(controller->preferredContentSize(), made->preferredContentSize());
    EXPECT_TRUE(controller->respondsTo("toolbarSegment_action:"));
}

TEST_F(ArchivedColorControls, APopoverColourWellFromAnArchiveJoinsTheListWhenPlaced) {
    auto well = objectFromArchive<VXPopoverColorWell>("VXPopoverColorWell { frame = rect(0, 0, 44, 23) }");
    auto holder = std::make_shared<View>(Rect{0, 0, 100, 100});
    holder->addSubview(well);
    auto wells = VXPopoverColorWell::placedWells();
    // Shared pointers compare by address, so this finds the very well that was placed and not one
    // that looks like it.
    EXPECT_NE(std::find(wells.begin(), wells.end(), well), wells.end());
    well->removeFromSuperview();
    // wells is a copy taken before the removal, so the list has to be asked for again.
    wells = VXPopoverColorWell::placedWells();
    EXPECT_EQ(std::find(wells.begin(), wells.end(), well), wells.end());
    EXPECT_TRUE(well->colorPanelViewController());
}

TEST_F(ArchivedColorControls, ColourButtonsFromAnArchiveGetTheirSwatchOnceAsCodeMadeOnesDo) {
    auto button = objectFromArchive<VXColorButton>("VXColorButton { frame = rect(0, 0, 40, 24) enabled = false }");
    auto made = create<VXColorButton>(Rect{0, 0, 40, 24});
    ASSERT_TRUE(button->colorView());
    EXPECT_TRUE(button->commonAfterInitDone());
    EXPECT_EQ(button->colorView()->frame(), made->colorView()->frame());
    EXPECT_EQ(button->subviews().size(), 1u) << "the set-up runs once";
    // The disabled state comes from the archive and no setter is called here, so a matching alpha
    // shows that the state reached the swatch.
    EXPECT_EQ(button->colorView()->alphaValue(), button->alphaValueWhenDisabled()) << "the archived disabled state";

    auto panelButton = objectFromArchive<VXColorPanelButton>("VXColorPanelButton { frame = rect(0, 0, 40, 24) }");
    auto madePanelButton = create<VXColorPanelButton>(Rect{0, 0, 40, 24});
    EXPECT_TRUE(panelButton->color()->isEqual(*madePanelButton->color()));
    EXPECT_TRUE(panelButton->respondsTo("buttonDidClick:"));
    EXPECT_EQ(panelButton->subviews().size(), madePanelButton->subviews().size());

    auto pickerButton = objectFromArchive<VXColorPickerButton>("VXColorPickerButton { frame = rect(0, 0, 40, 24) }");
    ASSERT_TRUE(pickerButton->colorPalettes());
    EXPECT_TRUE(pickerButton->colorView());
    EXPECT_TRUE(pickerButton->respondsTo("buttonDidClick:"));
}

TEST_F(ArchivedColorControls, TheMenuItemViewFromAnArchiveTracksTheDotsOfOneMadeWithAFrame) {
    const Size size = VXColorPickerMenuItemView::recommendedSize;
    // The size is spelled out here while the other view takes recommendedSize, so keep the two in
    // step if that size changes.
    auto view = objectFromArchive<VXColorPickerMenuItemView>(
        "VXColorPickerMenuItemView { frame = rect(0, 0, 192, 26) }");
    auto made = create<VXColorPickerMenuItemView>(Rect{{0, 0}, size});
    // Stops on a mismatch, since the loop below indexes both lists with the same number.
    ASSERT_EQ(view->trackingAreas().size(), made->trackingAreas().size());
    for (std::size_t index = 0; index < view->trackingAreas().size(); ++index)
        EXPECT_EQ(view->trackingAreas()[index]->rect(), made->trackingAreas()[index]->rect());
}

TEST_F(ArchivedColorControls, AColourViewFromAnArchiveHasTheLayerOfOneMadeWithAFrame) {
    auto view = objectFromArchive<VXColorView>("VXColorView { frame = rect(0, 0, 30, 20) }");
    auto made = std::make_shared<VXColorView>(Rect{0, 0, 30, 20});
    ASSERT_TRUE(view->layer());
    EXPECT_EQ(view->layer()->borderWidth(), made->layer()->borderWidth());
    EXPECT_EQ(view->layer()->cornerRadius(), made->layer()->cornerRadius());
    ASSERT_TRUE(view->layer()->backgroundColor());
    EXPECT_TRUE(view->layer()->backgroundColor()->isEqual(*made->layer()->backgroundColor()));
}

TEST(ArchivedColorControlsDeathTest, AColourPickerControllerInAnArchiveStopsTheProgram) {
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child alone, so the registration inside it leaves the parent
    // untouched. The message is a regular expression matched against the child's error output,
    // hence the escaped brackets.
    EXPECT_DEATH(
        {
            vx_registerPalettesArchiveClasses();
            objectFromArchive<Object>("VXColorPickerViewController { }");
        },
        "init\\(coder:\\) has not been implemented");
}
