/*
 * Checks how the picker's list is built: its sections and item counts, the sizes of items and
 * headers, and the texts and colours it shows. Settings are written to the button first and reach
 * the controller when open() shows the list, while separately created controllers are asked
 * directly for values that need no visible list. Layout happens in two steps, so a test that wants
 * the final widths advances the fixture's clock by 0.15 s and then lets the main loop run what has
 * become due.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

#include "ColorPickerTestSupport.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using platform::IndexPath;
using platform::Size;
using Type = VXColorPickerSelectionType;

namespace colouruitests {
namespace {

// Which of the two fixed entries are enabled, and the sizes that follow from it.
struct Entries {
    std::string name;
    bool automatic, inherit;
    double preferredHeightBeforeLoading;
    Size headerZero;
    friend void PrintTo(const Entries& c, std::ostream* os) { *os << c.name; }
};

class PickerEntries : public ColorPickerTest, public ::testing::WithParamInterface<Entries> {};

TEST_P(PickerEntries, ShapeTheFirstSectionAndTheSizes) {
    const auto& c = GetParam();
    button->setIsAutomaticColorEnabled(c.automatic);
    button->setIsInheritedColorEnabled(c.inherit);
    // A second controller whose view is not loaded here, so the size below is the one worked out
    // ahead of any layout.
    auto controller = platform::create<VXColorPickerViewController>(palettes.collection);
    controller->setIsAutomaticColorEnabled(c.automatic);
    controller->setIsInheritedColorEnabled(c.inherit);
    EXPECT_EQ(controller->preferredContentSize(), (Size{230, c.preferredHeightBeforeLoading}));

    auto& picker = open();
    auto& view = list();
    ASSERT_EQ(view.numberOfSections(), 4);
    // A disabled entry still counts as an item, which keeps Inherit at {0, 1} when Automatic is
    // off.
    EXPECT_EQ(view.numberOfItemsInSection(0), 2);
    EXPECT_EQ(view.numberOfItemsInSection(1), 5);
    EXPECT_EQ(view.numberOfItemsInSection(2), 3);
    EXPECT_EQ(view.numberOfItemsInSection(3), 1);
    auto layout = view.collectionViewLayout();
    // The header of section 0 shrinks to 0.1 by 0.1 just when both entries are disabled; one
    // enabled entry is enough to keep it at {1, 5}.
    EXPECT_EQ(picker.collectionViewLayoutReferenceSizeForHeaderInSection(view, *layout, 0), c.headerZero);
    EXPECT_EQ(picker.collectionViewLayoutReferenceSizeForHeaderInSection(view, *layout, 1), (Size{230, 22}));
    const std::pair<bool, IndexPath> entries[] = {{c.automatic, {0, 0}}, {c.inherit, {0, 1}}};
    for (const auto& [enabled, path] : entries) {
        auto item = view.itemAtIndexPath(path);
        // The kind of item tells the state: labeled when enabled, hidden when not. A hidden item
        // keeps a size of 0.1 by 0.1 instead of leaving the layout.
        EXPECT_EQ(std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(item) != nullptr, enabled);
        EXPECT_EQ(std::dynamic_pointer_cast<VXColorPickerHiddenViewItem>(item) != nullptr, !enabled);
        EXPECT_EQ(view.frameForItemAtIndexPath(path).size, enabled ? (Size{190, 20}) : (Size{0.1, 0.1}));
    }
    EXPECT_EQ(view.frameForItemAtIndexPath({1, 0}).size, (Size{22, 22}));
    EXPECT_EQ(view.frameForItemAtIndexPath({3, 0}).size, (Size{190, 20}));
    EXPECT_EQ(picker.preferredContentSize().height,
              view.collectionViewLayout()->collectionViewContentSize().height + 2);

    // 0.15 s after the first layout the entries take the full width.
    clock.clock().advance(0.15);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(picker.enableWorkaroundForAutolayoutBug());
    EXPECT_EQ(view.frameForItemAtIndexPath({3, 0}).size, (Size{206, 20}));
}

// Each disabled entry takes 20 off the height: 225 with both, 205 with one, 185 with neither.
INSTANTIATE_TEST_SUITE_P(ColorPicker, PickerEntries,
                         ::testing::Values(Entries{"BothEnabled", true, true, 225, {1, 5}},
                                           Entries{"OnlyInherit", false, true, 205, {1, 5}},
                                           Entries{"OnlyAutomatic", true, false, 205, {1, 5}},
                                           Entries{"NeitherEnabled", false, false, 185, {0.1, 0.1}}),
                         testkit::NamedBy<&Entries::name>());

using ColorPicker = ColorPickerTest;

TEST_F(ColorPicker, ListEntriesHeadersAndSwatchesAsTheyAreConfigured) {
    // Written before open(), so the settings have to be handed on when the list is made.
    button->setLocalizedTextAutomatic("Auto");
    button->setAutomaticColor(platform::Color::sRGB(0.3, 0.3, 0.3));
    auto& picker = open();
    auto& view = list();
    auto automatic = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(view.itemAtIndexPath({0, 0}));
    ASSERT_TRUE(automatic);
    EXPECT_EQ(automatic->textField()->stringValue(), "Auto");
    EXPECT_EQ(describe(automatic->colorView()->color()), describe(platform::Color::sRGB(0.3, 0.3, 0.3)));
    auto custom = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(view.itemAtIndexPath({3, 0}));
    EXPECT_EQ(custom->textField()->stringValue(), "Select Custom Color");
    auto swatch = std::dynamic_pointer_cast<VXColorPickerViewItem>(view.itemAtIndexPath({2, 1}));
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->view()->toolTip(), "Sky");
    // The represented object joins the palette's name and the colour's name with a dot, while the
    // tooltip above shows the colour's name alone.
    EXPECT_EQ(std::any_cast<std::string>(swatch->representedObject()), "Nature.Sky");
    auto headerText = [&](std::int64_t section) {
        return std::dynamic_pointer_cast<platform::TextField>(view.headerViewInSection(section)->subviews().at(0))
            ->stringValue();
    };
    // The header of the first section exists but has no text, so its text field can be read like
    // the others.
    EXPECT_EQ(headerText(0), "");
    EXPECT_EQ(headerText(1), "Office");
    EXPECT_EQ(headerText(2), "Nature");
    EXPECT_EQ(headerText(3), "Custom Color");
    EXPECT_EQ(picker.numberOfSectionsInCollectionView(view), 4);

    auto empty = platform::create<VXColorPickerViewController>();
    // Without palettes just the fixed entries and the custom entry remain. The list passed in
    // shows four sections, so the answer comes from the controller's own palettes and not from
    // that list.
    EXPECT_EQ(empty->numberOfSectionsInCollectionView(view), 2);
    EXPECT_EQ(empty->collectionViewNumberOfItemsInSection(view, 1), 1);
    // A negative section counts as empty here, whereas asking for an item in one stops the
    // program.
    EXPECT_EQ(empty->collectionViewNumberOfItemsInSection(view, -1), 0);
}

TEST_F(ColorPicker, ShowsTheColourPickerPopoverWithTwoPalettes) {
    button->setSelection(VXColorPickerSelection::selectionWithColor(palettes.office->colorAtIndex(2), palettes.office));
    open();
    // The delayed layout step has to run before the picture is taken, so that the snapshot shows
    // the entries at their full width.
    clock.clock().advance(0.15);
    platform::RunLoop::main().runUntilIdle();
    button->performClick();
    auto popoverWindow = button->colorPickerPopover()->popoverWindow();
    auto bitmap = testkit::writeSnapshot(*popoverWindow, "colour-picker-popover");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(popoverWindow->frame().size, button->colorPickerViewController()->preferredContentSize());
}

}  // namespace
}  // namespace colouruitests
