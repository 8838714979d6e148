// A searchable pop-up in a real window: a person opens it, filters its menu
// by typing and chooses from what is left.

#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>
#include <OrvexSDKKit/controls/VXSearchablePopUpButton.h>
#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/controls/Control.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include "gtk/DesktopUser.h"
#include "gtk/PresentingTest.h"
#include <OrvexSDKKit/testing/LocaleScope.h>

using namespace platform;
using gtktest::DesktopUser;

namespace {

// The locale is a member, so it is constructed before SetUp starts presenting and destroyed only
// after TearDown has stopped it.
class SearchablePopUpOnTheDisplay : public gtktest::PresentingTest {
protected:
    // The person's desktop speaks German.
    testkit::LocaleScope locale{"de_DE"};
};

}  // namespace

TEST_F(SearchablePopUpOnTheDisplay, IsOpenedFilteredByTypingAndChosenFrom) {
    auto window = create<Window>(Rect{200, 400, 320, 120});
    window->setTitle("Location");
    auto popUp = create<VXSearchablePopUpButton>(Rect{20, 60, 200, 26});
    popUp->addItemsWithTitles({"Z\u00FCrich", "Zug", "Bern", "Gen\u00E8ve"});
    window->contentView()->addSubview(popUp);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    // While the menu is open the application waits for the person in it.
    bool acted = false;
    // Runs from the main loop while the menu is open. A failed ASSERT leaves only this lambda,
    // with acted still false, so the wait at the end of the test then fails too.
    auto inTheOpenMenu = [&] {
        auto menu = popUp->menu();
        ASSERT_TRUE(orvex::gtk::runUntil([&] { return menu->trackingWindow() != nullptr; }, 5));
        auto open = menu->trackingWindow();
        ASSERT_TRUE(DesktopUser::waitUntilShown(*open));
        DesktopUser::type("zu");
        // The filter follows the typing after its short delay.
        ASSERT_TRUE(orvex::gtk::runUntil([&] { return popUp->itemWithTitle("Bern")->isHidden(); }, 5));
        // The predicate is never true, so this runs the loop for the full search delay and 0.2
        // more, letting a filter pass still due after the last key finish before the rows are
        // checked.
        orvex::gtk::runUntil([] { return false; }, VXSearchMenuItemViewController::searchDelay + 0.2);
        EXPECT_FALSE(popUp->itemWithTitle("Zug")->isHidden())
            << std::dynamic_pointer_cast<Control>(popUp->itemAtIndex(0)->view()->subviews().front())->stringValue();
        EXPECT_TRUE(popUp->itemWithTitle("Gen\u00E8ve")->isHidden());
        EXPECT_TRUE(DesktopUser::screenshot(*open, "presenter-searchable-pop-up"));
        // "Zug" is the first row under the search field.
        const double searchHeight = popUp->itemAtIndex(0)->view()->frame().height();
        // Heights count from the bottom, so the subtraction moves down from the top: in a window
        // 120 high with a search view of 30, y is 120 - 30 - 11 = 79, which is 11 below the search
        // view.
        DesktopUser::clickAt(*open, {60, open->frame().height() - searchHeight - 11});
        acted = true;
    };
    // Registered before the click, or the start of tracking would be missed. The work is posted
    // rather than done in the observer, so the notification returns first and the menu can go on
    // opening.
    auto opened = NotificationCenter::defaultCenter().addObserver(
        Menu::didBeginTrackingNotification, popUp->menu(),
        [&](const Notification&) { RunLoop::main().post(inTheOpenMenu); });
    DesktopUser::click(*popUp);
    // Not tracking is also true before the menu opens, so acted is needed to tell a finished menu
    // from one that never began.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return acted && !popUp->menu()->isTracking(); }, 20));
    EXPECT_EQ(popUp->titleOfSelectedItem(), "Zug");
}

TEST_F(SearchablePopUpOnTheDisplay, APressOutsideTheOpenMenuDismissesItAndChoosesNothing) {
    auto window = create<Window>(Rect{200, 400, 320, 120});
    window->setTitle("Outside");
    auto popUp = create<VXSearchablePopUpButton>(Rect{20, 60, 200, 26});
    popUp->addItemsWithTitles({"Bern", "Zug"});
    window->contentView()->addSubview(popUp);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    const auto before = popUp->titleOfSelectedItem();
    auto outside = [&] {
        ASSERT_TRUE(DesktopUser::waitUntilShown(*popUp->menu()->trackingWindow()));
        // The button covers x 20 to 220 and y 60 to 86 of this window, so the point (300, 10)
        // misses it.
        DesktopUser::clickAt(*window, {300, 10});
    };
    auto opened = NotificationCenter::defaultCenter().addObserver(
        Menu::didBeginTrackingNotification, popUp->menu(), [&](const Notification&) { RunLoop::main().post(outside); });
    DesktopUser::click(*popUp);
    // lastPopUp shows that the menu did open; without it the wait could end before the click was
    // handled.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return popUp->menu()->lastPopUp() && !popUp->menu()->isTracking(); }, 20));
    EXPECT_EQ(popUp->titleOfSelectedItem(), before);
    // An unchanged title would also result from choosing the item already selected, so the absence
    // of a choice is checked separately.
    EXPECT_FALSE(popUp->menu()->lastChosenItem());
}
