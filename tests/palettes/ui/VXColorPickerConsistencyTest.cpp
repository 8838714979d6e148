// The list's consistency checks: an index path outside the data source's
// own counts, or an interface file of the wrong class, stops the program.
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewController.h>

#include <functional>

#include <gtest/gtest.h>

#include <OrvexSDKKit/palettes/ui/VXColorPickerUtils.h>

#include "ColorPickerTestSupport.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::CollectionView;
using platform::IndexPath;

namespace colouruitests {
namespace {

// One call that must end the program, together with the text it leaves behind. The call gets a
// loaded controller and its list, so it can first spoil a registration and then ask for an item.
struct Stop {
    std::string name;
    std::function<void(VXColorPickerViewController&, CollectionView&)> call;
    // EXPECT_DEATH reads this as a regular expression searched for in the error output. A dot
    // matches any character, and brackets or a plus sign would need escaping.
    std::string message;
    friend void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }
};

// Asks the data source directly, so the path arrives as given without the list comparing it with
// its counts first.
void item(VXColorPickerViewController& picker, CollectionView& list, IndexPath path) {
    picker.collectionViewItemForRepresentedObjectAtIndexPath(list, path);
}

// The item index is fixed at 0, so just the section and the kind can be wrong. The kind is a
// parameter for the sake of the footer case.
void header(VXColorPickerViewController& picker, CollectionView& list, std::int64_t section,
            const std::string& kind = CollectionView::elementKindSectionHeader) {
    picker.collectionViewViewForSupplementaryElementOfKind(list, kind, {section, 0});
}

// Items of the identifier come out as plain items.
void plainItemsFor(CollectionView& list, const std::string& identifier) {
    // The item gets a view of its own, which leaves its class as the one thing that differs from
    // what the controller expects.
    list.registerItem(
        [] {
            auto item = std::make_shared<platform::CollectionViewItem>();
            item->setView(std::make_shared<platform::View>());
            return item;
        },
        identifier);
}

class PickerStops : public ColorUITest, public ::testing::WithParamInterface<Stop> {};

TEST_P(PickerStops, NameTheBrokenExpectation) {
    const auto& c = GetParam();
    PickerPalettes palettes;
    auto picker = platform::create<VXColorPickerViewController>(palettes.collection);
    // Called for its effect, not its result: the view is loaded before collectionView() is
    // dereferenced on the next line.
    picker->view();
    auto& list = *picker->collectionView();
    // With inherit off, {0, 1} asks for a hidden item while {0, 0} still asks for a labeled one,
    // so one setup reaches both class checks.
    picker->setIsInheritedColorEnabled(false);
    // The call runs in a child process. The stop, and a registration replaced on the way to it,
    // end with that process and do not reach the other cases.
    EXPECT_DEATH(c.call(*picker, list), "Fatal error: " + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    ColorPicker, PickerStops,
    ::testing::Values(
        Stop{"ThirdItemOfTheFirstSection",
             [](auto& p, auto& l) {
                 // Section 0 has two items even when an entry is disabled, so 2 is the first index
                 // outside it.
                 item(p, l, {0, 2});
             },
             "collectionView:itemForRepresentedObjectAt: asked for item index != 0 or 1 in section 0 which should "
             "not exist"},
        Stop{"LabeledItemOfTheWrongClass",
             [](auto& p, auto& l) {
                 plainItemsFor(l, VXColorPickerUtils::colorPickerLabeledViewItemIdentifier());
                 item(p, l, {0, 0});
             },
             "collectionView.makeItem did return nil or not an item of type VXColorPickerLabeledViewItem"},
        Stop{"HiddenItemOfTheWrongClass",
             [](auto& p, auto& l) {
                 plainItemsFor(l, VXColorPickerUtils::colorPickerHiddenViewItemIdentifier());
                 item(p, l, {0, 1});
             },
             "collectionView.makeItem did return nil or not an item of type VXColorPickerHiddenViewItem"},
        Stop{"NegativeSection",
             [](auto& p, auto& l) {
                 // Negative indices are caught by checks of their own, with other messages than
                 // indices that are too large.
                 item(p, l, {-1, 0});
             },
             "makeColorPaletteColorCollectionViewItem was asked for color palette item index which does not exist"},
        Stop{"NegativeItem",
             [](auto& p, auto& l) {
                 item(p, l, {1, -1});
             },
             "makeColorPaletteColorCollectionViewItem was asked for color palette color item index which does not "
             "exist"},
        Stop{"SectionPastThePalettes",
             [](auto& p, auto& l) {
                 // The two palettes take sections 1 and 2 and the custom entry takes 3, so 7 lies
                 // beyond them.
                 item(p, l, {7, 0});
             },
             "makeColorPaletteColorCollectionViewItem was asked for color palette which does not exist"},
        Stop{"ItemPastTheColours",
             [](auto& p, auto& l) {
                 // Nature has three colours, with indices 0 to 2, so 3 is the first one past the
                 // end.
                 item(p, l, {2, 3});
             },
             "makeColorPaletteColorCollectionViewItem was asked for color palette color which does not exist"},
        Stop{"SwatchItemOfTheWrongClass",
             [](auto& p, auto& l) {
                 plainItemsFor(l, VXColorPickerUtils::colorPickerViewItemIdentifier());
                 // The path itself is valid, the first office colour, so the stop comes from the
                 // item's class alone.
                 item(p, l, {1, 0});
             },
             "collectionView.makeItem did return nil or not an item of type VXColorPickerViewItem"},
        Stop{"FooterKind", [](auto& p, auto& l) { header(p, l, 1, "UICollectionElementKindSectionFooter"); },
             "collectionView:viewForSupplementaryElementOfKind:at: asked for unsupported kind"},
        Stop{"HeaderOfANegativeSection", [](auto& p, auto& l) { header(p, l, -1); },
             "collectionView.makeSupplementaryView asked for color palette index which does not exist"},
        Stop{"HeaderPastThePalettes", [](auto& p, auto& l) { header(p, l, 9); },
             "collectionView.makeSupplementaryView asked for color palette which does not exist"}),
    testkit::NamedBy<&Stop::name>());

}  // namespace
}  // namespace colouruitests
