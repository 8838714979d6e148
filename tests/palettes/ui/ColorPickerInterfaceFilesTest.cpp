// The colour picker's list and its items as the framework bundle's
// interface files make them, and the item classes made from archives.
#include <gtest/gtest.h>

#include <OrvexSDKKit/palettes/ui/VXColorPickerCollectionView.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/palettes/ui/VXPalettesArchiveClasses.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>

#include "ColorPickerTestSupport.h"
#include <OrvexSDKKit/testing/ArchivedObjects.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::Color;
using platform::IndexPath;

namespace colouruitests {
namespace {

// One kind of item as an archive holds it, and the look it takes on
// when its view loads.
struct ItemKind {
    std::string name;
    std::string archive;
    // Expected on the layer of the item's whole view and not on the swatch inside it; the same
    // goes for the border width.
    double cornerRadius;
    double borderWidth;
    // Expected enableHighlighting of the swatch once the view has loaded. The two kinds below have
    // this flag and the next one the opposite way round.
    bool swatchShowsHover;
    bool swatchShowsSelection;
    bool hasTextField;
    // GoogleTest finds this through the argument's type and prints the name in a failure, where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const ItemKind& kind, std::ostream* out) { *out << kind.name; }
};

// Joins the colour fixture, with its clean-up, to a parameter, so the test body runs once for each
// ItemKind in the table below.
class ArchivedColorPickerItems : public ColorUITest, public ::testing::WithParamInterface<ItemKind> {
protected:
    void SetUp() override { vx_registerPalettesArchiveClasses(); }
};

}  // namespace

TEST_P(ArchivedColorPickerItems, SetThemselvesUpAsTheirViewLoadsAndShowTheirSelection) {
    const auto& kind = GetParam();
    auto item = testkit::objectFromArchive<VXColorPickerViewItem>(kind.archive);
    ASSERT_TRUE(item->didLoad()) << "the view came with the item, so it loaded";
    auto swatch = item->colorView();
    ASSERT_TRUE(swatch);
    // The archive gives the swatch twice, as a subview and as the item's colorView; both must lead
    // to the same object.
    EXPECT_EQ(swatch->superview(), item->view());
    EXPECT_EQ(item->textField() != nullptr, kind.hasTextField);
    auto layer = item->view()->layer();
    ASSERT_TRUE(layer);
    EXPECT_DOUBLE_EQ(layer->cornerRadius(), kind.cornerRadius);
    EXPECT_DOUBLE_EQ(layer->borderWidth(), kind.borderWidth);
    EXPECT_EQ(swatch->enableHighlighting(), kind.swatchShowsHover);
    EXPECT_EQ(swatch->enableSelectionHighlighting(), kind.swatchShowsSelection);

    item->setSelected(true);
    EXPECT_TRUE(swatch->isSelected());
    // Selection shows as a colour change of the border, black when selected and clear when not.
    EXPECT_TRUE(layer->borderColor()->isEqual(*Color::black()));
    // A reused item may go on to stand for another colour, so a selection left over here would
    // mark the wrong one.
    item->prepareForReuse();
    EXPECT_FALSE(swatch->isSelected());
    EXPECT_TRUE(layer->borderColor()->isEqual(*Color::clear()));
}

// In the archive text #s labels a view where it is made and @s refers back to it, which ties the
// outlet to the subview. The plain item has no text field and lights up on hover; the labelled one
// has a field and shows selection in its swatch instead.
INSTANTIATE_TEST_SUITE_P(
    ColorPicker, ArchivedColorPickerItems,
    ::testing::Values(
        ItemKind{"Swatch",
                 "VXColorPickerViewItem { view = View { frame = rect(0, 0, 22, 22) subviews = [VXColorView #s { "
                 "frame = rect(3, 3, 16, 16) }] } colorView = @s }",
                 11.25, 2.5, true, false, false},
        ItemKind{"Labelled",
                 "VXColorPickerLabeledViewItem { view = View { frame = rect(0, 0, 206, 20) subviews = [VXColorView #s "
                 "{ frame = rect(3, 3, 14, 14) }, TextField #t { frame = rect(24, 2, 178, 16) }] } colorView = @s "
                 "textField = @t }",
                 10, 1.5, false, true, true}),
    testkit::NamedBy<&ItemKind::name>());

using ColorPickerFiles = ColorPickerTest;

TEST_F(ColorPickerFiles, TheListComesFromItsFileInAScrollViewWithItsFlowLayout) {
    open();
    // The cast checks that the file makes the list as the picker's own class and not as a plain
    // collection view.
    auto collection = std::dynamic_pointer_cast<VXColorPickerCollectionView>(
        button->colorPickerViewController()->collectionView());
    ASSERT_TRUE(collection);
    auto scroll = collection->enclosingScrollView();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->drawsBackground());
    EXPECT_EQ(scroll->autoresizingMask(), platform::View::widthSizable | platform::View::heightSizable);
    auto layout = std::dynamic_pointer_cast<platform::CollectionViewFlowLayout>(collection->collectionViewLayout());
    ASSERT_TRUE(layout);
    // With these numbers a list as wide as the header, 230 points, has 230 - 12 - 12 = 206 points
    // for items. Eight swatches take 8 * 22 + 7 * 4 = 204 and fit; a ninth would need 230.
    EXPECT_EQ(layout->itemSize(), (platform::Size{22, 22}));
    EXPECT_EQ(layout->headerReferenceSize(), (platform::Size{230, 22}));
    EXPECT_EQ(layout->sectionInset(), (platform::EdgeInsets{2, 12, 6, 12}));
    EXPECT_EQ(layout->minimumInteritemSpacing(), 4);
    EXPECT_EQ(layout->minimumLineSpacing(), 4);
    EXPECT_TRUE(collection->isSelectable());
    // At most one item can be selected, and having none selected is allowed too.
    EXPECT_FALSE(collection->allowsMultipleSelection());
    EXPECT_TRUE(collection->allowsEmptySelection());
}

TEST_F(ColorPickerFiles, EachItemAndHeaderIsMadeAnewFromItsFile) {
    open();
    // Both paths lie in section 1, so the two items are of the same kind and differences between
    // them come from making each one separately.
    auto first = std::dynamic_pointer_cast<VXColorPickerViewItem>(list().itemAtIndexPath({1, 0}));
    auto second = std::dynamic_pointer_cast<VXColorPickerViewItem>(list().itemAtIndexPath({1, 1}));
    ASSERT_TRUE(first && second);
    // A view has a single superview, so items that shared one would take it from each other.
    EXPECT_NE(first->view(), second->view());
    EXPECT_NE(first->colorView(), second->colorView());
    EXPECT_EQ(first->colorView()->superview(), first->view());
    EXPECT_TRUE(first->didLoad());

    auto labelled = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(list().itemAtIndexPath({0, 0}));
    ASSERT_TRUE(labelled && labelled->textField());
    EXPECT_EQ(labelled->textField()->superview(), labelled->view());
    EXPECT_EQ(labelled->textField()->font()->pointSize(), platform::Font::systemFontSize());

    auto header = list().headerViewInSection(1);
    ASSERT_FALSE(header->subviews().empty());
    auto title = std::dynamic_pointer_cast<platform::TextField>(header->subviews()[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font()->pointSize(), platform::Font::smallSystemFontSize());
    // Two sections shown at once need two header views, even though both come from the same file.
    EXPECT_NE(list().headerViewInSection(2), header);

    // Switching the automatic colour off puts a tiny hidden item at the place of the labelled one.
    // Section 0 keeps an item, so the path {0, 0} stays valid.
    button->colorPickerViewController()->setIsAutomaticColorEnabled(false);
    auto hidden = std::dynamic_pointer_cast<VXColorPickerHiddenViewItem>(list().itemAtIndexPath({0, 0}));
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->view()->frame().size, (platform::Size{0.1, 0.1}));
}

}  // namespace colouruitests
