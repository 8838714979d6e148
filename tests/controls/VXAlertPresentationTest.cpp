/*
 * Runs `VXAlert` through each way of showing it and checks that the answer comes back the same.
 * Blocking ways are answered by a scripted user queued beforehand and return a result; the others
 * return at once, are answered by clicking the real buttons, and hand the result to a handler. A
 * generated table crosses presentations, styles and button counts. The single tests after it cover
 * open menus, focus, stops from outside, stacked alerts and object lifetimes.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/AlertViewModalExtensions.h>
#include <OrvexSDKKit/controls/VXAlert.h>
#include <OrvexSDKKit/controls/VXViewModalView.h>
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>
#include <OrvexSDKKit/extensions/MenuExtensions.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

using namespace platform;
using Index = VXAlert::Button::Index;

namespace {

ScriptedUser& user() { return Application::shared()->user(); }

// A person's answer to an alert on screen: tick the check box beside the
// buttons, then press the button.
void answerOnScreen(const VXAlert::Button& button) {
    auto nsButton = button.nsButton();
    ASSERT_TRUE(nsButton);
    auto content = nsButton->superview();
    ASSERT_TRUE(content);
    for (const auto& view : content->subviews())
        if (auto box = std::dynamic_pointer_cast<Button>(view); box && box->buttonType() == ButtonType::switch_)
            box->performClick();
    nsButton->performClick();
}

// Includes the cases where the window or view is missing. Three of those,
// `sheetModalWithoutWindow`, `sheetWithoutWindow` and `overNoView`, are answered by the scripted
// user, since the alert then has to be answered before the call returns.
enum class Presentation {
    modal,
    sheetModal,
    sheetModalWithoutWindow,
    sheet,
    sheetWithoutWindow,
    overView,
    overCoveredView,
    overNoView,
    modeless,
    modelessWithoutWindow,
    popover,
};

// `buttons` runs from 1 to 3 and says both how many slots are filled and which one is pressed,
// namely the last.
struct PresentationCase {
    std::string label;
    Presentation presentation;
    VXAlert::Style style;
    int buttons;
};

void PrintTo(const PresentationCase& c, std::ostream* os) { *os << c.label; }

class VXAlertPresentations : public testkit::ApplicationTest, public testing::WithParamInterface<PresentationCase> {
protected:
    void TearDown() override {
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    WindowPtr window = create<Window>(Rect{0, 0, 640, 480});
    ViewPtr view = std::make_shared<View>(Rect{20, 20, 600, 440});
};

}  // namespace

// Each presentation reports the last configured button with the check box on.
TEST_P(VXAlertPresentations, ReportThePressedButtonAndTheCheckBox) {
    const auto& row = GetParam();
    // The view has to be in a window before the presentations over it or beside it can use it.
    window->contentView()->addSubview(view);
    window->makeKeyAndOrderFront();
    auto configuration = std::make_shared<VXAlert::Configuration>();
    configuration->setStyle(row.style);
    configuration->setShowSuppressionButton(true);
    if (row.buttons > 1) configuration->setSecondButton(std::make_shared<VXAlert::Button>("Cancel"));
    if (row.buttons > 2) configuration->setThirdButton(std::make_shared<VXAlert::Button>("Later"));
    auto pressed = row.buttons == 1   ? configuration->firstButton()
                   : row.buttons == 2 ? configuration->secondButton()
                                      : configuration->thirdButton();
    // Button codes start at 1000, so with two buttons the last one answers 1000 + 2 - 1 = 1001.
    const auto code = static_cast<ModalResponse>(1000 + row.buttons - 1);
    auto alert = std::make_shared<VXAlert>(configuration);
    VXAlert::ResultPtr result;
    // Fills the same variable that the blocking calls assign, so the checks after the switch serve
    // both kinds.
    auto keep = [&](const VXAlert::ResultPtr& answer) { result = answer; };
    switch (row.presentation) {
        case Presentation::modal:
            // Queued first, because the call below does not return until it is answered. The
            // second argument is the check box state to answer with.
            user().will(pressAlertButton(code, controlStateOn));
            result = alert->runModal();
            break;
        case Presentation::sheetModal:
            user().will(pressAlertButton(code, controlStateOn));
            result = alert->runSheetModal(window);
            // By the time the blocking call returns, the sheet must be off its window.
            EXPECT_FALSE(window->attachedSheet());
            break;
        case Presentation::sheetModalWithoutWindow:
            user().will(pressAlertButton(code, controlStateOn));
            result = alert->runSheetModal(nullptr);
            break;
        case Presentation::sheet:
            alert->beginSheetModal(window, keep);
            // The call has returned with the sheet still up, so `result` stays empty until the
            // click below.
            ASSERT_TRUE(window->attachedSheet());
            answerOnScreen(*pressed);
            break;
        case Presentation::sheetWithoutWindow:
            user().will(pressAlertButton(code, controlStateOn));
            // A typed null pointer picks the overload for windows; a bare `nullptr` would fit the
            // overload for views as well.
            alert->beginSheetModal(WindowPtr{}, keep);
            break;
        case Presentation::overView:
            alert->beginSheetModal(view, keep);
            // The view is marked as covered for exactly as long as the alert lies over it. The
            // mark is what sends a further alert elsewhere.
            EXPECT_TRUE(vx_isAlertAttached(*view));
            answerOnScreen(*pressed);
            EXPECT_FALSE(vx_isAlertAttached(*view));
            break;
        case Presentation::overCoveredView:
            // Sets the mark by hand, so the view counts as covered without a second alert being
            // there.
            setVx_isAlertAttached(*view, true);
            alert->beginSheetModal(view, keep);
            ASSERT_TRUE(window->attachedSheet()) << "a sheet on the view's window";
            answerOnScreen(*pressed);
            break;
        case Presentation::overNoView:
            // The fixture's window is on screen by now. It is taken away so that no frontmost
            // window can stand in for the missing view.
            window->orderOut();
            ASSERT_FALSE(vx_frontmostWindow(*Application::shared())) << "no window is on screen";
            user().will(pressAlertButton(code, controlStateOn));
            alert->beginSheetModal(ViewPtr{}, keep);
            break;
        case Presentation::modeless:
            alert->showModeless(window, keep);
            answerOnScreen(*pressed);
            break;
        case Presentation::modelessWithoutWindow:
            alert->showModeless(nullptr, keep);
            answerOnScreen(*pressed);
            break;
        case Presentation::popover:
            alert->showAsPopover({0, 0, 10, 10}, view, RectEdge::maxY, keep);
            answerOnScreen(*pressed);
            break;
    }
    // A handler that was not called leaves this empty, and the lines below would dereference null.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pressedButton(), pressed);
    // The index numbers match the button count: one button gives first, three give third.
    EXPECT_EQ(result->pressedButtonIndex(), static_cast<Index>(row.buttons));
    EXPECT_TRUE(result->suppressionButtonState());
    // An answer left in the queue would mean that the alert was never asked through the scripted
    // user, and a session left running would mean that a modal run did not end.
    EXPECT_EQ(user().pendingActionCount(), 0u);
    EXPECT_EQ(ModalSession::current(), nullptr);
}

namespace {

// Crosses 11 presentations, 3 styles and 3 button counts into 99 cases, with labels such as "sheet
// warning 2". A new `Presentation` needs a row here besides its case in the switch; the enum alone
// does not add it to the run.
std::vector<PresentationCase> allPresentations() {
    const std::pair<std::string, Presentation> presentations[] = {
        {"modal", Presentation::modal},
        {"sheet modal", Presentation::sheetModal},
        {"sheet modal without window", Presentation::sheetModalWithoutWindow},
        {"sheet", Presentation::sheet},
        {"sheet without window", Presentation::sheetWithoutWindow},
        {"over view", Presentation::overView},
        {"over covered view", Presentation::overCoveredView},
        {"over no view", Presentation::overNoView},
        {"modeless", Presentation::modeless},
        {"modeless without window", Presentation::modelessWithoutWindow},
        {"popover", Presentation::popover},
    };
    const std::pair<std::string, VXAlert::Style> styles[] = {{"warning", VXAlert::Style::warning},
                                                             {"informational", VXAlert::Style::informational},
                                                             {"critical", VXAlert::Style::critical}};
    std::vector<PresentationCase> cases;
    for (const auto& [name, presentation] : presentations)
        for (const auto& [styleName, style] : styles)
            for (int buttons = 1; buttons <= 3; ++buttons)
                cases.push_back({name + " " + styleName + " " + std::to_string(buttons), presentation, style, buttons});
    return cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(All, VXAlertPresentations, testing::ValuesIn(allPresentations()),
                         testkit::NamedBy<&PresentationCase::label>());

namespace {

class VXAlertPresentation : public testkit::ApplicationTest {
protected:
    void SetUp() override { window->makeKeyAndOrderFront(); }
    void TearDown() override {
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    WindowPtr window = create<Window>(Rect{100, 100, 640, 480});
};

}  // namespace

TEST_F(VXAlertPresentation, ABlockingSheetClosesAnOpenMenuBeforeTheSheetIsShown) {
    // Tracking is switched on so that the open menu can be found, and off again below because the
    // setting is static and would outlast this test.
    VXNSMenu::setVx_isTrackingActiveMenu(true);
    auto menu = std::make_shared<Menu>("Connection");
    menu->addItem(std::make_shared<MenuItem>("Open", "open:"));
    auto alert = std::make_shared<VXAlert>(VXAlert::Configuration::warning("Close the session?"));
    // Starts empty so that "the answer never ran" differs from "the menu was closed": the
    // comparison with false fails for an empty value.
    std::optional<bool> menuOpenWhenAnswered;
    VXAlert::ResultPtr result;
    // The sheet is started from inside the menu's own notification, so the menu is certainly open
    // at that moment. Popping up the menu triggers the observer, which queues the answer and then
    // blocks in the sheet; the answer records whether the menu is still open.
    auto observation = NotificationCenter::defaultCenter().addObserver(
        Menu::didBeginTrackingNotification, menu, [&](const Notification&) {
            user().will({"look at the menu, then press OK",
                         ModalWindowAnswer{0, [&](Window& sheet) {
                                               // Either sign counts as open: the menu itself still
                                               // tracking, or an active menu still being recorded.
                                               menuOpenWhenAnswered = menu->isTracking() ||
                                                                      VXNSMenu::vx_activeMenu() != nullptr;
                                               alertOfWindow(sheet)->buttons()[0]->performClick();
                                           }}});
            result = alert->runSheetModal(window);
        });
    menu->popUpMenuPositioningItem(nullptr, {}, window->contentView());
    VXNSMenu::setVx_isTrackingActiveMenu(false);
    EXPECT_EQ(menuOpenWhenAnswered, false);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pressedButtonIndex(), Index::first);
    EXPECT_EQ(user().pendingActionCount(), 0u) << "the closed menu took no answer";
}

namespace {

// A view that agrees to take the focus, so that the outcome depends on the alert and not on the
// view refusing it.
struct Focusable : View {
    using View::View;
    bool acceptsFirstResponder() const override { return true; }
};

}  // namespace

TEST_F(VXAlertPresentation, FromSystem26OnTheConfiguredViewHasTheFocusWhenTheBlockingSheetStarts) {
    // One version on each side of the boundary: with 14 the field must not have the focus when the
    // sheet is answered, with 26 it must.
    for (int major : {14, 26}) {
        Application::shared()->setSystemVersion({major, 0, 0});
        auto configuration = VXAlert::Configuration::information("Name the folder.");
        auto field = std::make_shared<Focusable>(Rect{0, 0, 200, 22});
        // The field has to be part of the alert's content as well as named as first responder,
        // since a window can only focus a view inside it.
        configuration->setAccessoryView(field);
        configuration->setInitialFirstResponder(field);
        bool focused = false;
        user().will({"look at the focus, then press OK",
                     ModalWindowAnswer{0, [&](Window& sheet) {
                                           focused = sheet.firstResponder() == field;
                                           alertOfWindow(sheet)->buttons()[0]->performClick();
                                       }}});
        std::make_shared<VXAlert>(configuration)->runSheetModal(window);
        EXPECT_EQ(focused, major >= 26) << major;
    }
}

TEST_F(VXAlertPresentation, ABlockingSheetStoppedFromOutsideEndsTheSheetAndNamesNoButton) {
    testkit::VirtualTime time;
    // Scheduled before the blocking call. No user answer is queued, so this stop is what ends the
    // run, and it carries no button code.
    RunLoop::main().schedule(4, [] { ModalSession::stop(); });
    auto result = std::make_shared<VXAlert>(VXAlert::Configuration::warning("Wait?"))->runSheetModal(window);
    EXPECT_FALSE(result->pressedButton());
    EXPECT_EQ(result->pressedButtonIndex(), Index::none);
    EXPECT_FALSE(window->attachedSheet());
    EXPECT_EQ(ModalSession::current(), nullptr);
}

TEST_F(VXAlertPresentation, ASecondAlertOverACoveredViewBecomesASheetOnItsWindow) {
    auto view = std::make_shared<View>(Rect{0, 0, 640, 480});
    window->contentView()->addSubview(view);
    auto first = std::make_shared<VXAlert>(VXAlert::Configuration::information("First"));
    auto second = std::make_shared<VXAlert>(VXAlert::Configuration::information("Second"));
    // The first alert covers the view, so the second has to go to the window. Both pass no
    // handler, which is allowed.
    first->beginSheetModal(view, nullptr);
    second->beginSheetModal(view, nullptr);
    ASSERT_TRUE(window->attachedSheet());
    EXPECT_EQ(alertOfWindow(*window->attachedSheet())->messageText(), "Information");
    // Only the first alert's cover is in the view; the second added nothing there.
    EXPECT_EQ(view->subviews().size(), 1u);
    // Each alert is closed through its own button, the sheet first. Afterwards neither the window
    // nor the view may keep anything of them.
    second->configuration()->firstButton()->nsButton()->performClick();
    first->configuration()->firstButton()->nsButton()->performClick();
    EXPECT_FALSE(window->attachedSheet());
    EXPECT_TRUE(view->subviews().empty());
}

TEST_F(VXAlertPresentation, ModelessAlertsKeepTheirVXAlertAliveAndEachGoesOnItsOwn) {
    // Fixes the screen so that the centre is known. The visible area is 1920 by 1050, which puts
    // the middle at 960 and 525; the full height of 1080 would give 540.
    Screen::setScreens({std::make_shared<Screen>(Rect{0, 0, 1920, 1080}, Rect{0, 0, 1920, 1050}, 1.0, "Main")});
    // Watches the alert without holding it. Once the inner block ends, the test has no strong
    // pointer left, so only the shown alerts can keep it alive.
    std::weak_ptr<VXAlert> weak;
    VXAlert::ButtonPtr first;
    std::vector<WindowPtr> windows;
    {
        auto alert = std::make_shared<VXAlert>(VXAlert::Configuration::information("Copied."));
        weak = alert;
        first = alert->configuration()->firstButton();
        alert->showModeless(window, nullptr);
        // Read straight after each call, because showing the alert again gives the configured
        // button a new platform button in a new window.
        windows.push_back(first->nsButton()->window());
        alert->showModeless(nullptr, nullptr);
        windows.push_back(first->nsButton()->window());
    }
    ASSERT_NE(windows[0], windows[1]);
    // Over the visible parent, and on the screen without one.
    EXPECT_DOUBLE_EQ(windows[0]->frame().midX(), window->frame().midX());
    EXPECT_DOUBLE_EQ(windows[0]->frame().midY(), window->frame().midY());
    EXPECT_DOUBLE_EQ(windows[1]->frame().midX(), 960);
    EXPECT_DOUBLE_EQ(windows[1]->frame().midY(), 525);
    EXPECT_TRUE(windows[0]->isKeyWindow() || windows[1]->isKeyWindow());
    ASSERT_FALSE(weak.expired()) << "the modeless alerts hold their VXAlert";
    // The button of the alert built last.
    first->nsButton()->performClick();
    // Closing one alert must leave the other on screen, and that one still holds the shared
    // `VXAlert`.
    EXPECT_FALSE(windows[1]->isVisible());
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_FALSE(weak.expired());
    windows[0]->contentView();
    // The configured button now refers to the second window, so the first window's button has to
    // be searched for. Its tag 1000 is the code of the first button.
    for (const auto& view : windows[0]->contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<Button>(view); button && button->tag() == 1000)
            button->performClick();
    EXPECT_FALSE(windows[0]->isVisible());
    EXPECT_TRUE(weak.expired()) << "nothing holds the VXAlert once its modeless alerts are closed";
    // The screen list is static, so the one set above is cleared for the tests that follow.
    Screen::setScreens({});
}

TEST_F(VXAlertPresentation, APopoverThatClosesOtherwiseLetsGoOfItselfWithoutAnAnswer) {
    auto alert = std::make_shared<VXAlert>(VXAlert::Configuration::information("Synced."));
    int answers = 0;
    alert->showAsPopover({}, window->contentView(), RectEdge::maxX, [&](const VXAlert::ResultPtr&) { ++answers; });
    auto shown = Popover::shownPopovers();
    ASSERT_EQ(shown.size(), 1u);
    std::weak_ptr<Popover> weak = shown.front();
    // Drops the test's own strong pointer, so that only the popover's real owners decide how long
    // it lives.
    shown.clear();
    weak.lock()->performClose(nullptr);
    EXPECT_EQ(answers, 0);
    // Both outcomes are accepted: the popover is gone, or it still exists but is closed. The
    // second part runs only when it has not expired, so the null case is not dereferenced.
    EXPECT_TRUE(weak.expired() || !weak.lock()->isShown());
    EXPECT_TRUE(Popover::shownPopovers().empty());
}
