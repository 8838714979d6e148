/*
 * Exercises pop-up buttons, sliders, search fields and a stack view through the calls a user's
 * input would lead to, and counts the actions they send to a target. Pop-up buttons open a real
 * menu, so an answer has to be queued with the application's user before the click. The last test
 * lays several of these controls out on an effect view, renders the window and looks for drawn
 * pixels.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/controls/SearchField.h>
#include <OrvexSDKKit/platform/ui/controls/Slider.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/views/VisualEffectView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

class PopUpButtons : public testkit::ApplicationTest {};

TEST_F(PopUpButtons, SelectWhatTheUserChoosesAndSendTheirAction) {
    auto button = std::make_shared<PopUpButton>(Rect{0, 0, 150, 25}, false);
    // The repeated "Telnet" replaces the earlier one instead of being ignored, which is why it
    // ends up behind "Serial".
    button->addItemsWithTitles({"SSH", "Telnet", "Serial", "Telnet"});
    EXPECT_EQ(button->itemTitles(), (std::vector<std::string>{"SSH", "Serial", "Telnet"})) << "titles are unique";
    EXPECT_EQ(button->titleOfSelectedItem(), "SSH") << "the first item is selected at first";
    auto target = std::make_shared<testkit::ActionCounter>("protocolChanged:");
    button->setTarget(target);
    button->setAction("protocolChanged:");

    Application::shared()->user().will(chooseMenuItem("Serial"));
    button->performClick();
    EXPECT_EQ(button->indexOfSelectedItem(), 1);
    EXPECT_EQ(button->stringValue(), "Serial");
    EXPECT_EQ(button->selectedItem()->state(), MenuItem::State::on);
    EXPECT_EQ(target->count, 1);
    // The menu is positioned over the item selected before the click, "SSH" at index 0, not over
    // the one chosen in it.
    EXPECT_EQ(button->menu()->lastPopUp()->positioningItem, button->itemAtIndex(0)) << "popped up at the old selection";

    Application::shared()->user().will(dismissMenu());
    button->performClick();
    EXPECT_EQ(button->titleOfSelectedItem(), "Serial");
    EXPECT_EQ(target->count, 1) << "a dismissed menu sends nothing";

    // Selecting by tag reports whether an item carries the tag; items made from titles alone can
    // be found under 0.
    EXPECT_TRUE(button->selectItemWithTag(0));
    EXPECT_FALSE(button->selectItemWithTag(42));
    button->removeAllItems();
    // With no items left there is no selection, which the index expresses as -1.
    EXPECT_EQ(button->indexOfSelectedItem(), -1);
}

// In a pull-down the item at index 0 serves as the button's title. Choosing Paste is recorded by
// the menu, yet the title stays "Actions".
TEST_F(PopUpButtons, PullDownMenusShowTheirFirstItemAndSelectNothing) {
    auto button = std::make_shared<PopUpButton>(Rect{0, 0, 150, 25}, true);
    button->addItemsWithTitles({"Actions", "Copy", "Paste"});
    EXPECT_EQ(button->stringValue(), "Actions");
    Application::shared()->user().will(chooseMenuItem("Paste"));
    button->performClick();
    EXPECT_EQ(button->menu()->lastChosenItem(), button->itemAtIndex(2));
    EXPECT_EQ(button->stringValue(), "Actions");
}

TEST(Sliders, KeepTheirValueInRangeAndOnTheMarks) {
    auto target = std::make_shared<testkit::ActionCounter>("lengthChanged:");
    auto slider = Slider::sliderWithValue(16, 8, 64, target, "lengthChanged:");
    // Above the maximum of 64, so the value is clamped. Setting it from code sends no action: the
    // count below is 1 after slideTo alone.
    slider->setDoubleValue(100);
    EXPECT_EQ(slider->doubleValue(), 64);
    // Eight marks include both ends, so the step is (64 - 8) / 7 = 8.
    slider->setNumberOfTickMarks(8);  // every 8
    slider->setAllowsTickMarkValuesOnly(true);
    // 29 lies between the marks 24 and 32 and goes to the nearer one, 32.
    slider->slideTo(29);
    EXPECT_EQ(slider->doubleValue(), 32);
    EXPECT_EQ(target->count, 1);
    slider->setEnabled(false);
    slider->slideTo(8);
    EXPECT_EQ(slider->doubleValue(), 32) << "a disabled slider does not move";
    // Mark indexes start at 0, so the last is 7: 8 + 7 * 8 = 64.
    EXPECT_EQ(slider->tickMarkValueAtIndex(7), 64);
}

class SearchFields : public testkit::ApplicationTest {};

TEST_F(SearchFields, SendAsTheUserTypesAndRememberWhatWasSearched) {
    auto window = create<Window>(Rect{0, 0, 300, 100});
    auto field = std::make_shared<SearchField>(Rect{10, 10, 200, 22});
    window->contentView()->addSubview(field);
    auto target = std::make_shared<testkit::ActionCounter>("search:");
    field->setTarget(target);
    field->setAction("search:");
    // Typing appends to what is there, and each call sends the action once while whole-string
    // sending is off.
    field->userTypes("web");
    field->userTypes("01");
    EXPECT_EQ(field->stringValue(), "web01");
    EXPECT_EQ(target->count, 2);
    field->setSendsWholeSearchString(true);
    field->userTypes("!");
    EXPECT_EQ(target->count, 2) << "the whole string goes with Return only";
    field->userPressesReturn();
    EXPECT_EQ(target->count, 3);
    EXPECT_EQ(field->recentSearches(), std::vector<std::string>{"web01!"});
    // Clearing sends the action even though whole-string sending is on, so a target learns that
    // the search has ended.
    field->userClicksCancelButton();
    EXPECT_EQ(field->stringValue(), "");
    EXPECT_EQ(target->count, 4);
    // Never set in this test, so this is the field's own default.
    EXPECT_EQ(field->placeholderString(), "Search");
}

class PopoverPicture : public testkit::ApplicationTest {};

TEST_F(PopoverPicture, AStackOfControlsOnAnEffectViewDraws) {
    auto window = create<Window>(Rect{0, 0, 260, 150});
    auto backdrop = std::make_shared<VisualEffectView>(Rect{0, 0, 260, 150});
    backdrop->setMaterial(VisualEffectView::Material::popover);
    window->setContentView(backdrop);
    auto search = std::make_shared<SearchField>(Rect{0, 0, 220, 22});
    auto kind = std::make_shared<PopUpButton>(Rect{0, 0, 220, 24}, false);
    kind->addItemsWithTitles({"Remote Desktop", "SSH"});
    auto length = Slider::sliderWithValue(20, 8, 64, nullptr, "");
    length->setFrameSize({220, 21});
    length->setNumberOfTickMarks(8);
    auto stack = StackView::stackViewWithViews({search, kind, length});
    stack->setOrientation(StackView::Orientation::vertical);
    stack->setEdgeInsets({12, 20, 12, 20});
    // The size has to be settled first, as the origin on the next line is worked out from the
    // height to put the stack against the top edge.
    stack->setFrameSize(stack->fittingSize());
    stack->setFrameOrigin({0, 150 - stack->frame().height()});
    backdrop->addSubview(stack);
    auto picture = testkit::writeSnapshot(*window, "stack-of-controls");
    ASSERT_TRUE(picture);
    // The search field's rounded edge and the pop-up button's outline are
    // drawn over the backdrop.
    ASSERT_EQ(kind->frame().minY(), 12 + 22 + 8);
    // Walks down one column, 20 points in from the button's left edge, and counts the pixels that
    // differ from (5, 5). That point lies within the stack's insets, where only the backdrop is
    // drawn. The stack starts at x = 0, so the button's x can be used as it is.
    int outlined = 0;
    for (int y = 0; y < 150; ++y)
        if (picture->colorAt(int(kind->frame().minX()) + 20, y) != picture->colorAt(5, 5)) ++outlined;
    EXPECT_GT(outlined, 4);
}
