/*
 * Drives a colour picker button both as its owner does, by writing settings and selections, and as
 * a user does, by pressing items in the popover's list. Three things have to agree: the selection
 * read back, the highlighted item of the list, and the log of picks sent to the delegate. The
 * fixture supplies the button, the palettes and the log; open() brings up the list, and
 * finishFirstLayout() follows it where a test needs settled items. Values written by code must
 * leave the log empty, while a completed press on an item adds to it. Index paths are {section,
 * item}.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerViewItem.h>
#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

#include "ColorPickerTestSupport.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using platform::Color;
using platform::IndexPath;
using Selection = VXColorPickerSelection;
using Type = VXColorPickerSelectionType;

namespace colouruitests {
namespace {

using ColorPickerButtons = ColorPickerTest;

// Runs the main loop for the 0.15 s after which the list gives its entries their full width, so
// that highlights and presses are checked against the settled layout. Call it after open(), since
// the delay counts from the list's first layout.
void finishFirstLayout() { platform::RunLoop::main().runFor(0.15); }

TEST_F(ColorPickerButtons, AreRoundAccessoryButtonsThatRefuseTheFocus) {
    EXPECT_TRUE(std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell()));
    EXPECT_EQ(button->action(), "buttonDidClick:");
    // The button is its own target, so a click reaches buttonDidClick: without any wiring by the
    // owner.
    EXPECT_EQ(button->target(), button);
    EXPECT_TRUE(button->refusesFirstResponder());
    EXPECT_FALSE(button->selection());
    EXPECT_FALSE(button->selectedColor());
    // With nothing selected both getters above are empty, yet the colour view still shows system
    // red. A red view therefore does not mean that red was chosen.
    EXPECT_TRUE(sameColor(button->colorView()->color(), Color::systemRed()));
    // Two separate calls give equal results, so callers can compare the automatic selection with
    // == instead of looking at its type.
    EXPECT_TRUE(Selection::automaticColorSelection() == Selection::automaticColorSelection());
    EXPECT_EQ(Selection::inheritColorSelection()->selectionType(), Type::inherit);
}

// Pairs a kind of selection with the list item that must light up for it. gtest finds PrintTo() by
// argument-dependent lookup and prints the name instead of the raw bytes.
struct Choice {
    std::string name;
    Type type;
    IndexPath highlighted;
    friend void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }
};

class PickerSelections : public ColorPickerTest, public ::testing::WithParamInterface<Choice> {
protected:
    // Builds the selection for a case. Colour 1 of the nature palette belongs to {2, 1} in the
    // parameters, because nature is the second palette shown and section 0 is taken by the fixed
    // entries. The colours used here must stay equal to those in expectRead().
    VXColorPickerSelectionPtr make(Type type) {
        switch (type) {
            case Type::automatic: return Selection::automaticColorSelection();
            case Type::inherit: return Selection::inheritColorSelection();
            case Type::paletteColor:
                return Selection::selectionWithColor(palettes.nature->colorAtIndex(1), palettes.nature);
            case Type::custom: return Selection::selectionWithCustomColor(Color::sRGB(0.25, 0.5, 0.75));
        }
        // Reached just for a value outside the cases above. A null selection would clear the
        // highlight, so such a case would fail in the test rather than pass unnoticed.
        return nullptr;
    }
    void expectRead(const VXColorPickerSelectionPtr& read, Type type) {
        // A fatal assertion returns from this helper, not from the calling test. It guards the
        // dereferences below, while the caller carries on with its next check.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->selectionType(), type);
        if (type == Type::paletteColor) {
            EXPECT_EQ(read->colorPaletteColor(), palettes.nature->colorAtIndex(1));
            EXPECT_EQ(read->colorPalette(), palettes.nature);
        }
        if (type == Type::custom) {
            EXPECT_EQ(describe(read->customColor()), describe(Color::sRGB(0.25, 0.5, 0.75)));
        }
    }
};

TEST_P(PickerSelections, ReadBackWhatWasWrittenBeforeAndAfterTheListExists) {
    const auto& c = GetParam();
    // Before the first click the list remembers what to highlight.
    button->setSelection(make(c.type));
    open();
    finishFirstLayout();
    EXPECT_EQ(list().selectionIndexPaths(), (std::set<IndexPath>{c.highlighted}));
    expectRead(button->selection(), c.type);
    // The button and the controller behind its list are read separately, so that a write which
    // reaches just one of them is noticed.
    expectRead(button->colorPickerViewController()->selection(), c.type);

    // Written again while the list shows.
    button->setSelection(nullptr);
    // The null selection has to empty the highlight first; otherwise the check after the next
    // write could pass on what the first write left behind.
    EXPECT_TRUE(list().selectionIndexPaths().empty());
    button->setSelection(make(c.type));
    EXPECT_EQ(list().selectionIndexPaths(), (std::set<IndexPath>{c.highlighted}));
    expectRead(button->selection(), c.type);
    // Neither the two writes of the choice nor the null in between came from the user, so the
    // delegate hears of none of them.
    EXPECT_TRUE(log->picks.empty());
}

// Section 0 holds Automatic and Inherit, each palette shown then gets a section of its own, and
// Custom stands alone in the last one. With office and nature shown, that puts Custom at {3, 0}.
INSTANTIATE_TEST_SUITE_P(ColorPickerButtons, PickerSelections,
                         ::testing::Values(Choice{"Automatic", Type::automatic, {0, 0}},
                                           Choice{"Inherit", Type::inherit, {0, 1}},
                                           Choice{"PaletteColor", Type::paletteColor, {2, 1}},
                                           Choice{"Custom", Type::custom, {3, 0}}),
                         testkit::NamedBy<&Choice::name>());

TEST_F(ColorPickerButtons, LeaveTheHighlightForChoicesTheListCannotShow) {
    open();
    finishFirstLayout();
    // Office is the first palette section, so its colour 0 sits at {1, 0}. This highlight is the
    // baseline that the next two writes must leave untouched.
    button->setSelection(Selection::selectionWithColor(palettes.office->colorAtIndex(0), palettes.office));
    const auto highlighted = list().selectionIndexPaths();
    ASSERT_EQ(highlighted, (std::set<IndexPath>{{1, 0}}));

    // A colour that its palette no longer holds.
    auto stray = std::make_shared<VXColor>("Stray", Color::sRGB(0, 0, 0));
    // Just the colour's reference to its palette is set; the colour is not added to office, so
    // office has no index for it that could be highlighted.
    stray->setColorPalette(palettes.office);
    button->setSelection(Selection::selectionWithColor(stray, palettes.office));
    EXPECT_EQ(list().selectionIndexPaths(), highlighted);

    // A terminal palette's colour is stored and shown, but the list keeps
    // its highlight, which reading prefers.
    auto green = palettes.terminal->colorAtIndex(0);
    button->setSelection(Selection::selectionWithColor(green, palettes.terminal));
    EXPECT_EQ(describe(button->colorView()->color()), describe(Color::sRGB(0, 1, 0)));
    EXPECT_EQ(button->selection()->colorPaletteColor(), palettes.office->colorAtIndex(0));

    // A disabled entry cannot be highlighted.
    button->setIsInheritedColorEnabled(false);
    button->setSelection(Selection::inheritColorSelection());
    // The old highlight at {1, 0} is dropped here, not kept as in the two cases above.
    EXPECT_TRUE(list().selectionIndexPaths().empty());
}

TEST_F(ColorPickerButtons, HighlightOneItemAtATime) {
    open();
    finishFirstLayout();
    // The first path is where the mouse goes down, the second where it is released. Equal paths
    // make a complete click on one item.
    userPresses({1, 2}, {1, 2});
    // The pick has closed the popover, so the button is clicked again to show the list before the
    // next press.
    button->performClick();
    userPresses({2, 0}, {2, 0});
    // The whole set is compared, so a leftover {1, 2} beside the new item would fail.
    EXPECT_EQ(list().selectionIndexPaths(), (std::set<IndexPath>{{2, 0}}));
    button->setSelection(Selection::automaticColorSelection());
    EXPECT_EQ(list().selectionIndexPaths(), (std::set<IndexPath>{{0, 0}}));
}

// One search for a colour: which colour to look for, whether a custom selection may take its
// place, what the call returns, and what is selected afterwards.
struct Matching {
    std::string name;
    std::string color;  // "office", "terminal", "nowhere"
    bool fallBack;
    bool answer;
    // Empty when the call must leave the selection alone; the test then expects the inherit
    // selection it wrote at the start.
    std::optional<Type> type;
    friend void PrintTo(const Matching& c, std::ostream* os) { *os << c.name; }
};

class PickerMatching : public ColorPickerTest, public ::testing::WithParamInterface<Matching> {};

TEST_P(PickerMatching, FindsTheColourInAnyPaletteOrFallsBackToCustom) {
    const auto& c = GetParam();
    // Inherit serves as a marker. The searches below end in a palette colour or a custom one, so
    // finding inherit afterwards shows that nothing was written.
    button->setSelection(Selection::inheritColorSelection());
    // This grey stays in place for "nowhere" and lies in none of the fixture's palettes. The two
    // lines below swap in the values of Teal and Green.
    platform::ColorPtr color = Color::sRGB(0.33, 0.33, 0.33);
    if (c.color == "office") color = Color::sRGB(0.1, 0.6, 0.6);
    if (c.color == "terminal") color = Color::sRGB(0, 1, 0);
    EXPECT_EQ(button->selectMatchingColorPaletteColor(color, c.fallBack), c.answer);
    // The overload with an explicit context must give the same answer, also when the first call
    // has already selected the colour.
    EXPECT_EQ(button->selectMatchingColorPaletteColor(color, VXColorContext::light, c.fallBack), c.answer);
    const auto selection = button->selection();
    EXPECT_EQ(selection->selectionType(), c.type.value_or(Type::inherit));
    if (c.type == Type::paletteColor) {
        EXPECT_EQ(selection->colorPaletteColor()->name(), c.color == "office" ? "Teal" : "Green");
        EXPECT_TRUE(sameColor(button->selectedColor(), color));
        EXPECT_TRUE(sameColor(button->selectedColor(VXColorContext::dark), color));
    }
    if (c.type == Type::custom) {
        EXPECT_TRUE(sameColor(button->selectedColor(), color));
    }
    EXPECT_TRUE(log->picks.empty());
}

// The fallback matters just for a colour that no palette holds: "nowhere" gives true and a custom
// selection with it, false and an unchanged selection without it. For "office" both settings give
// the same result.
INSTANTIATE_TEST_SUITE_P(
    ColorPickerButtons, PickerMatching,
    ::testing::Values(Matching{"PaletteColourWithFallback", "office", true, true, Type::paletteColor},
                      Matching{"PaletteColourWithoutFallback", "office", false, true, Type::paletteColor},
                      Matching{"TerminalPalettesAreSearchedToo", "terminal", false, true, Type::paletteColor},
                      Matching{"UnknownColourFallsBackToCustom", "nowhere", true, true, Type::custom},
                      Matching{"UnknownColourWithoutFallbackChangesNothing", "nowhere", false, false, std::nullopt}),
    testkit::NamedBy<&Matching::name>());

TEST_F(ColorPickerButtons, TreatAColourWhosePaletteWentAwayAsNotFound) {
    auto orphan = std::make_shared<VXColor>("Orphan", Color::sRGB(0.8, 0.1, 0.9));
    {
        auto gone = std::make_shared<VXColorPalette>("Gone", true, false);
        gone->addColor(orphan);
        // The collection keeps only the colour.
        auto collection = std::make_shared<VXColorPaletteCollection>(std::vector<VXColorPalettePtr>{gone});
        button->setColorPalettes(collection);
        // The counterpart to the failing search below: as long as the colour's palette is alive,
        // the same value is found.
        EXPECT_TRUE(button->selectMatchingColorPaletteColor(Color::sRGB(0.8, 0.1, 0.9), false));
    }
    // Starts from a base without palettes and supplies the one palette through the override, so
    // the search sees exactly holder_.
    struct OneColour : VXColorPaletteCollection {
        explicit OneColour(std::shared_ptr<VXColorPalette> holder) : holder_(std::move(holder)) {}
        std::vector<VXColorPalettePtr> colorPalettes() const override { return {holder_}; }
        std::shared_ptr<VXColorPalette> holder_;
    };
    // A palette that lists the colour whose own palette is gone.
    auto holder = std::make_shared<VXColorPalette>("Holder", true, false);
    holder->addColor(orphan);
    // Cleared after addColor(), so that anything addColor() set there is undone. The holder now
    // lists the colour, while the colour itself names no palette.
    orphan->setColorPalette(nullptr);
    button->setColorPalettes(std::make_shared<OneColour>(holder));
    button->setSelection(Selection::inheritColorSelection());
    // The value matches, but there is no palette to put into the selection. The call reports false
    // and, with no fallback allowed, leaves the inherit selection in place.
    EXPECT_FALSE(button->selectMatchingColorPaletteColor(Color::sRGB(0.8, 0.1, 0.9), false));
    EXPECT_EQ(button->selection()->selectionType(), Type::inherit);
}

TEST_F(ColorPickerButtons, TellTheDelegateOfPicksAndCloseUnlessCustom) {
    open();
    finishFirstLayout();
    userPresses({1, 3}, {1, 3});
    // Fatal, because picks[0] is read next and an empty log would make that access undefined.
    ASSERT_EQ(log->picks.size(), 1u);
    EXPECT_EQ(log->picks[0]->colorPaletteColor()->name(), "Navy");
    EXPECT_FALSE(button->colorPickerPopover()->isShown());
    EXPECT_EQ(describe(button->colorView()->color()), describe(Color::sRGB(0.1, 0.2, 0.5)));

    // The custom entry opens the colour panel and keeps the list open.
    button->setCustomColor(Color::sRGB(0.6, 0.1, 0.1));
    button->performClick();
    userPresses({3, 0}, {3, 0});
    ASSERT_EQ(log->picks.size(), 2u);
    EXPECT_EQ(log->picks[1]->selectionType(), Type::custom);
    // The press itself reports the custom colour stored in the button, before anything is chosen
    // in the panel.
    EXPECT_EQ(describe(log->picks[1]->customColor()), describe(Color::sRGB(0.6, 0.1, 0.1)));
    auto panel = platform::ColorPanel::shared();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->showsAlpha());
    EXPECT_EQ(panel->mode(), platform::ColorPanel::Mode::wheel);
    EXPECT_TRUE(button->colorPickerPopover()->isShown());

    // Every change in the panel is another custom pick, shown in the list.
    panel->userChoosesColor(Color::sRGB(0.2, 0.9, 0.3));
    ASSERT_EQ(log->picks.size(), 3u);
    EXPECT_EQ(describe(log->picks[2]->customColor()), describe(Color::sRGB(0.2, 0.9, 0.3)));
    auto custom = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(list().itemAtIndexPath({3, 0}));
    EXPECT_EQ(describe(custom->colorView()->color()), describe(Color::sRGB(0.2, 0.9, 0.3)));

    // Clicking the custom entry again while the panel shows changes nothing.
    userPresses({3, 0}, {3, 0});
    EXPECT_EQ(log->picks.size(), 3u);

    // The colour panel is shared by the whole application, so closing the list must also detach
    // it. A target and an action are set here to make sure there is something to clear; the click
    // outside then has to hide the panel and empty both.
    panel->setTarget(button);
    panel->setAction("someAction:");
    platform::Popover::userClicksOutside();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->target());
    EXPECT_TRUE(panel->action().empty());
}

TEST_F(ColorPickerButtons, IgnoreAPressAndReleaseOnDifferentItems) {
    open();
    finishFirstLayout();
    userPresses({3, 0}, {1, 0});
    // The && stops at the first false, so shared() is not called when no panel exists.
    EXPECT_FALSE(platform::ColorPanel::sharedColorPanelExists() && platform::ColorPanel::shared()->isVisible());
    // The press selected the custom entry, which is no pick by itself.
    EXPECT_TRUE(log->picks.empty());
    EXPECT_TRUE(button->colorPickerPopover()->isShown());
}

TEST_F(ColorPickerButtons, FollowTheAppearanceWithoutTheOwner) {
    button->setSelection(Selection::automaticColorSelection());
    EXPECT_EQ(describe(button->colorView()->color()), describe(Color::black()));
    window->displayIntoBitmap();
    platform::Application::shared()->setSystemAppearance(platform::Appearance::named(platform::Appearance::darkAqua));
    // The view is displayed again after the switch to dark, and the colour turns from black to
    // white although the test writes nothing more to the button.
    window->displayIntoBitmap();
    EXPECT_EQ(describe(button->colorView()->color()), describe(Color::white()));
}

TEST_F(ColorPickerButtons, MirrorSettingsOntoTheListOnceItExists) {
    button->setCustomColor(Color::sRGB(0.5, 0.5, 0));
    // Nothing is selected, so storing a custom colour leaves the visible colour red. It shows up
    // in the list's controller once open() has made one.
    EXPECT_TRUE(sameColor(button->colorView()->color(), Color::systemRed()));
    auto& picker = open();
    EXPECT_EQ(describe(picker.customColor()), describe(Color::sRGB(0.5, 0.5, 0)));
    button->setInheritedColor(Color::sRGB(0, 0.5, 0.5));
    EXPECT_EQ(describe(picker.inheritedColor()), describe(Color::sRGB(0, 0.5, 0.5)));
    auto inherit = std::dynamic_pointer_cast<VXColorPickerLabeledViewItem>(list().itemAtIndexPath({0, 1}));
    EXPECT_EQ(describe(inherit->colorView()->color()), describe(Color::sRGB(0, 0.5, 0.5)));

    // The list keeps the collection it was made with; matching takes the new one.
    auto other = std::make_shared<VXColorPaletteCollection>();
    button->setColorPalettes(other);
    EXPECT_EQ(picker.colorPalettes(), palettes.collection);
    // The value is Teal, which the matching test finds in office. It is missed here because the
    // search uses the new, empty collection.
    EXPECT_FALSE(button->selectMatchingColorPaletteColor(Color::sRGB(0.1, 0.6, 0.6), false));

    button->setIsAutomaticColorEnabled(false);
    EXPECT_FALSE(picker.isAutomaticColorEnabled());
    // Hiding an entry changes the height the list asks for, and the popover that is already there
    // has to take over the new size.
    EXPECT_EQ(button->colorPickerPopover()->contentSize(), picker.preferredContentSize());
}

}  // namespace
}  // namespace colouruitests
