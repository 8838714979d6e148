/*
 * Drives pop-up menus through their modal tracking and checks what is chosen, in which order
 * things happen and what the menu's window holds meanwhile. The fixture builds a small Edit menu
 * and writes notifications and item actions into one shared log, so that their order can be
 * compared as a list. Answers come from a scripted user, whose actions must be queued before the
 * menu pops up, because that call returns only when tracking is over. Later tests install a live
 * user instead, who is asked for input while the menu is open and answers with mouse events or a
 * dismissal.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

using platform::Menu;
using platform::MenuItem;

// An action target that writes into a log owned by someone else. It keeps only a reference, so the
// log must outlive it.
class Recorder : public platform::Object {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {
        // Registers the handler under the selector name the menu items use as their action; the
        // empty std::any stands for no result.
        registerSelector("copy:", [this](const platform::Arguments&) {
            log_.push_back("copy:");
            return std::any{};
        });
    }

private:
    std::vector<std::string>& log_;
};

// Gives each test a fresh menu with the rows Copy, Paste (disabled) and More, the last with a
// submenu that holds Deep Copy.
class MenuTracking : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        menu = std::make_shared<Menu>("Edit");
        auto copy = std::make_shared<MenuItem>("Copy", "copy:");
        copy->setTarget(recorder);
        auto disabled = std::make_shared<MenuItem>("Paste", "copy:");
        disabled->setEnabled(false);
        auto more = std::make_shared<MenuItem>("More", "");
        more->setSubmenu(std::make_shared<Menu>("More"));
        auto deep = std::make_shared<MenuItem>("Deep Copy", "copy:");
        deep->setTarget(recorder);
        more->submenu()->addItem(deep);
        menu->addItem(copy);
        menu->addItem(disabled);
        menu->addItem(more);
        auto& center = platform::NotificationCenter::defaultCenter();
        // Observes this menu only. The entry also records whether the menu already counts as
        // tracking when the notification arrives, so "begin" alone in the log would mean the
        // notification came too early.
        begin = center.addObserver(Menu::didBeginTrackingNotification, menu, [this](const platform::Notification&) {
            log.push_back(menu->isTracking() ? "begin, tracking" : "begin");
        });
        end = center.addObserver(Menu::didEndTrackingNotification, menu,
                                 [this](const platform::Notification&) { log.push_back("end"); });
    }

    platform::ScriptedUser& user() { return platform::Application::shared()->user(); }

    // Must be declared before recorder, whose initialiser binds a reference to it. Members are
    // destroyed in reverse order, so the log also goes after the observations that write to it.
    std::vector<std::string> log;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(log);
    std::shared_ptr<Menu> menu;
    // The observations last as long as these tokens, and their handlers capture the fixture, so
    // the tokens must not outlive it.
    platform::NotificationCenter::ObservationPtr begin, end;
};

TEST_F(MenuTracking, TheChosenItemActsAfterTheTrackingEnds) {
    auto view = std::make_shared<platform::View>();
    user().will(platform::chooseMenuItem("Copy"));
    EXPECT_TRUE(menu->popUpMenuPositioningItem(nullptr, {5, 6}, view));
    // The action comes after "end": the item's target is called once tracking is over, not from
    // inside it.
    EXPECT_EQ(log, (std::vector<std::string>{"begin, tracking", "end", "copy:"}));
    EXPECT_FALSE(menu->isTracking());
    ASSERT_TRUE(menu->lastPopUp());
    EXPECT_EQ(menu->lastPopUp()->kind, Menu::PopUp::Kind::positioned);
    EXPECT_EQ(menu->lastPopUp()->location, (platform::Point{5, 6}));
    // The pop-up record refers to its view weakly, hence the lock.
    EXPECT_EQ(menu->lastPopUp()->view.lock(), view);
}

// Two answers are queued at once and used in order, one for each run: the first run chooses Deep
// Copy through the submenu, the second is dismissed. The final count of zero shows that neither
// run took more or less than its own answer.
TEST_F(MenuTracking, ItemsOfSubmenusCanBeChosenAndDismissingChoosesNothing) {
    user().will(platform::chooseMenuItem("Deep Copy"));
    user().will(platform::dismissMenu());
    auto event = platform::Event::mouseEvent(platform::Event::Type::leftMouseUp, {1, 2}, 0, 0, 7, 0, 1, 1.0f);
    Menu::popUpContextMenu(menu, event, nullptr, nullptr);
    EXPECT_EQ(log.back(), "copy:");
    EXPECT_EQ(menu->lastPopUp()->event, event);
    // The location is taken from the event, as no point is passed to the call.
    EXPECT_EQ(menu->lastPopUp()->location, (platform::Point{1, 2}));
    log.clear();
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"begin, tracking", "end"}));
    EXPECT_EQ(user().pendingActionCount(), 0u);
}

using MenuTrackingDeathTest = MenuTracking;

// A run without a queued answer must end the process with a message instead of waiting for input
// that never comes.
TEST_F(MenuTrackingDeathTest, ARunNobodyAnswersStopsAndNamesTheRun) {
    EXPECT_DEATH(menu->popUpMenuPositioningItem(nullptr, {}, nullptr),
                 "Nothing was scripted for the user to answer the tracking of the menu \"Edit\"");
}

TEST_F(MenuTrackingDeathTest, ChoosingADisabledOrUnknownItemStops) {
    // The answer is queued inside the statement so that it exists only in the child process; the
    // parent's queue stays empty.
    EXPECT_DEATH(
        {
            user().will(platform::chooseMenuItem("Paste"));
            menu->popUpMenuPositioningItem(nullptr, {}, nullptr);
        },
        "cannot choose \"Paste\"");
}

// The action is built by hand from a description and a value meant for an alert. The menu must
// refuse it and repeat the description, which tells the writer of a test which script is out of
// step.
TEST_F(MenuTrackingDeathTest, AnAnswerForAnotherKindOfRunStops) {
    EXPECT_DEATH(
        {
            user().will({"press the alert button 1000", std::int64_t{1000}});
            menu->popUpMenuPositioningItem(nullptr, {}, nullptr);
        },
        "the next action is to press the alert button 1000");
}

TEST_F(MenuTracking, MenusAnswerHighlightItem) {
    auto copy = menu->itemWithTitle("Copy");
    ASSERT_TRUE(menu->respondsTo("highlightItem:"));
    menu->perform("highlightItem:", {copy});
    EXPECT_EQ(menu->highlightedItem(), copy);
    // An item from elsewhere does not leave the old highlight in place: it clears it.
    menu->perform("highlightItem:", {std::make_shared<MenuItem>("Stranger", "")});
    EXPECT_EQ(menu->highlightedItem(), nullptr) << "only an item of this menu";
}

// A view that notes the windows it moves into and out of, and whether its
// subview was already there.
class WindowWatchingView : public platform::View {
public:
    using View::View;
    std::vector<std::string> moves;

protected:
    void viewDidMoveToWindow() override {
        // Compares the subview's window with this view's own, so it holds both on entering and on
        // leaving, provided the subview has moved before this callback runs. A view without
        // subviews would be logged as "subview elsewhere".
        const bool subviewThere = !subviews().empty() && subviews().front()->window() == window();
        moves.push_back(std::string(window() ? "in" : "out") + (subviewThere ? "" : ", subview elsewhere"));
    }
};

TEST_F(MenuTracking, ItemViewsSitInTheMenusWindowWhileItIsOpen) {
    auto view = std::make_shared<WindowWatchingView>(platform::Rect{0, 0, 260, 30});
    view->addSubview(std::make_shared<platform::View>(platform::Rect{5, 5, 100, 20}));
    auto search = std::make_shared<MenuItem>();
    search->setView(view);
    menu->insertItem(search, 0);
    EXPECT_EQ(view->enclosingMenuItem(), search);
    EXPECT_EQ(view->subviews().front()->enclosingMenuItem(), search) << "found through the superviews";

    // Kept outside the lambda so the window can still be examined after the menu has let go of it.
    std::shared_ptr<platform::Window> window;
    double fullHeight = 0, shorterHeight = 0;
    // The steps run while the menu is open, inside the pop-up call below, so capturing locals by
    // reference is fine. "Copy" is chosen after they return.
    user().will(platform::actInOpenMenu(
        [&](Menu& open) {
            window = open.trackingWindow();
            // Leaves only the lambda when it fails, not the whole test.
            ASSERT_TRUE(window);
            EXPECT_EQ(view->window(), window);
            EXPECT_EQ(window->frame().width(), 260) << "as wide as the widest item";
            // Copy, Paste and More are 22 points each under the 30 of the view.
            fullHeight = window->frame().height();
            EXPECT_EQ(view->frame().origin, (platform::Point{0, 0})) << "at the top";
            // Hiding a row must resize the open window at once: 30 + 3 * 22 = 96 becomes 30 + 2 *
            // 22 = 74.
            open.itemWithTitle("Paste")->setHidden(true);
            shorterHeight = window->frame().height();
            search->setHidden(true);
            EXPECT_EQ(view->window(), nullptr) << "a hidden item's view leaves";
            search->setHidden(false);
        },
        "Copy"));
    menu->popUpMenuPositioningItem(nullptr, {}, nullptr);
    EXPECT_EQ(fullHeight, 30 + 3 * 22);
    EXPECT_EQ(shorterHeight, 30 + 2 * 22);
    EXPECT_EQ(log.back(), "copy:") << "the choice after the steps";
    EXPECT_EQ(view->window(), nullptr);
    EXPECT_FALSE(menu->trackingWindow());
    EXPECT_FALSE(window->isVisible());
    // In on opening, out when the item is hidden, in when it is shown again, out on closing. No
    // entry carries the "subview elsewhere" suffix, so the subview moved along each time.
    EXPECT_EQ(view->moves, (std::vector<std::string>{"in", "out", "in", "out"}));

    search->setView(nullptr);
    EXPECT_EQ(view->enclosingMenuItem(), nullptr);
}

// The steps cancel the tracking themselves, so the "Copy" that was to follow is dropped: no action
// is logged and no item counts as chosen.
TEST_F(MenuTracking, StepsThatCloseTheMenuLeaveNothingToChoose) {
    user().will(platform::actInOpenMenu([](Menu& open) { open.cancelTrackingWithoutAnimation(); }, "Copy"));
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"begin, tracking", "end"}));
    EXPECT_EQ(menu->lastChosenItem(), nullptr);
    EXPECT_FALSE(menu->trackingWindow());
}

}  // namespace

namespace {

// A person at a display who, look by look, clicks a row of the open menu
// (counted from the top, 22 points each) or dismisses it (no row).
struct MenuPerson : platform::LiveUser {
    std::shared_ptr<Menu> menu;
    std::vector<std::optional<int>> clicks;
    std::size_t looks = 0;
    void waitForInput() override {
        // Once the list is used up a look does nothing, so a test's list must end with something
        // that closes the menu.
        if (looks >= clicks.size()) return;
        // Advances before acting, so looks is the number of answers given so far.
        const auto row = clicks[looks++];
        auto window = menu->trackingWindow();
        ASSERT_TRUE(window);
        if (!row) {
            menu->personChoosesItem(nullptr);
            return;
        }
        // Window y grows upwards while rows count from the top, so the row's middle is subtracted
        // from the height. With three rows the height is 66: row 0 gives 55 and row 1 gives 33.
        const platform::Point point{40, window->frame().height() - (*row * 22 + 11)};
        for (auto type : {platform::Event::Type::leftMouseDown, platform::Event::Type::leftMouseUp})
            window->sendEvent(*platform::Event::mouseEvent(type, point, 0, 0, window->windowNumber(), 0, 1, 1));
    }
};

class MenuTrackingByAPerson : public MenuTracking {
protected:
    // The base set-up has to come first, because it creates the menu the person looks at.
    void SetUp() override {
        MenuTracking::SetUp();
        person->menu = menu;
        platform::Application::shared()->setLiveUser(person);
    }
    void TearDown() override {
        // Taken out before the base tear-down so that the application does not keep this person
        // for a later test.
        platform::Application::shared()->setLiveUser(nullptr);
        MenuTracking::TearDown();
    }
    std::shared_ptr<MenuPerson> person = std::make_shared<MenuPerson>();
};

}  // namespace

TEST_F(MenuTrackingByAPerson, AClickOnAnEnabledRowChoosesItsItem) {
    person->clicks = {0};
    EXPECT_TRUE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"begin, tracking", "end", "copy:"}));
    EXPECT_EQ(menu->lastChosenItem()->title(), "Copy");
    EXPECT_FALSE(menu->trackingWindow());
}

TEST_F(MenuTrackingByAPerson, AClickOnADisabledRowChoosesNothingUntilThePersonDismissesTheMenu) {
    // Row 1 is Paste, which is disabled. The click leaves the menu open, so the person is asked a
    // second time and dismisses it; hence two looks.
    person->clicks = {1, std::nullopt};
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(person->looks, 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"begin, tracking", "end"}));
    EXPECT_FALSE(menu->lastChosenItem());
}

TEST_F(MenuTrackingByAPerson, TheMenuIsAmongTheMenusBeingTrackedWhileItIsOpenOnly) {
    // Takes the list during the wait, the only moment at which the menu is open, and then
    // dismisses the menu so that the call can return.
    struct Looker : platform::LiveUser {
        std::shared_ptr<Menu> menu;
        std::vector<std::shared_ptr<Menu>> seen;
        void waitForInput() override {
            seen = Menu::menusBeingTracked();
            menu->personChoosesItem(nullptr);
        }
    };
    auto looker = std::make_shared<Looker>();
    looker->menu = menu;
    // Replaces the person installed by the fixture; the fixture's tear-down removes whichever live
    // user is set.
    platform::Application::shared()->setLiveUser(looker);
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(looker->seen, (std::vector<std::shared_ptr<Menu>>{menu}));
    EXPECT_TRUE(Menu::menusBeingTracked().empty());
}
