/*
 * Exercises alerts, sheets, modal sessions, menu tracking and mouse clicks with a scripted user in
 * place of a person. Answers are queued with will() before the modal run starts, and the session
 * carries them out as timers on the main run loop. Tests that depend on delays put a VirtualTime
 * in place first, so the time passes without real waiting. The application, its user, the main run
 * loop and the current modal session are shared state, which is why several tests end by checking
 * that no action or session is left over.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

using namespace platform;

namespace {

class AlertModel : public testkit::ApplicationTest {
protected:
    ScriptedUser& user() { return Application::shared()->user(); }
    // The order of the titles matters: it decides each button's tag, its place in the layout and
    // the modal response it gives.
    AlertPtr alertWithButtons(std::initializer_list<const char*> titles) {
        auto alert = std::make_shared<Alert>();
        alert->setMessageText("Delete the connection?");
        for (auto title : titles) alert->addButtonWithTitle(title);
        return alert;
    }
};

}  // namespace

TEST_F(AlertModel, ButtonsAreTaggedInOrderOfAdditionAndTargetTheAlert) {
    auto alert = alertWithButtons({"Delete", "Cancel", "Keep"});
    ASSERT_EQ(alert->buttons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The tag equals the response a press returns: the first button answers 1000, the second
        // 1001 and the third 1002.
        EXPECT_EQ(alert->buttons()[i]->tag(), 1000 + static_cast<std::int64_t>(i));
        EXPECT_EQ(alert->buttons()[i]->target(), alert);
        EXPECT_EQ(alert->buttons()[i]->action(), Alert::buttonPressedAction);
    }
    // Return presses the first button and Escape, 0x1b, presses Cancel; the third button has no
    // key.
    EXPECT_EQ(alert->buttons()[0]->keyEquivalent(), "\r");
    EXPECT_EQ(alert->buttons()[1]->keyEquivalent(), "\x1b");
    EXPECT_EQ(alert->buttons()[2]->keyEquivalent(), "");
}

TEST_F(AlertModel, LayoutPlacesTheButtonsFromTheRightAndShowsTheCheckBoxOnlyWhenAsked) {
    auto alert = alertWithButtons({"OK", "Cancel"});
    alert->setInformativeText("The connection and its credentials are removed.");
    alert->layout();
    auto content = alert->window()->contentView();
    // Looks at direct subviews only, and reads the list anew on each call, so it sees the result
    // of the latest layout.
    auto contains = [&](const ViewPtr& view) {
        return std::find(content->subviews().begin(), content->subviews().end(), view) != content->subviews().end();
    };
    // The first button is the rightmost: its left edge lies beyond the right edge of the second.
    EXPECT_GT(alert->buttons()[0]->frame().minX(), alert->buttons()[1]->frame().maxX());
    // The check box exists before it is asked for, with its title set; only its place in the
    // content view depends on the setting.
    EXPECT_FALSE(contains(alert->suppressionButton()));
    EXPECT_EQ(alert->suppressionButton()->title(), Alert::defaultSuppressionTitle);
    alert->setShowsSuppressionButton(true);
    alert->layout();
    EXPECT_TRUE(contains(alert->suppressionButton()));
    EXPECT_EQ(alert->suppressionButton()->buttonType(), ButtonType::switch_);
    // Laying out again keeps one of each.
    EXPECT_EQ(std::count(content->subviews().begin(), content->subviews().end(), alert->buttons()[0]), 1);

    // An alert without buttons could not be answered, so laying it out adds an "OK" button.
    auto bare = std::make_shared<Alert>();
    bare->layout();
    ASSERT_EQ(bare->buttons().size(), 1u);
    EXPECT_EQ(bare->buttons()[0]->title(), "OK");
}

TEST_F(AlertModel, RunModalAnswersWithTheButtonTheUserPressedAndSetsTheCheckBox) {
    auto alert = alertWithButtons({"Delete", "Cancel"});
    alert->setShowsSuppressionButton(true);
    // Queued before runModal, which does not return until the session is answered. The second
    // argument is the state to leave the check box in.
    user().will(pressAlertButton(ModalResponse::alertSecondButton, controlStateOn));
    EXPECT_EQ(alert->runModal(), ModalResponse::alertSecondButton);
    EXPECT_EQ(alert->suppressionButton()->state(), controlStateOn);
    // A finished run leaves nothing behind: the window is hidden, the scripted action is used up
    // and no session is current.
    EXPECT_FALSE(alert->window()->isVisible());
    EXPECT_EQ(user().pendingActionCount(), 0u);
    EXPECT_EQ(ModalSession::current(), nullptr);
}

TEST_F(AlertModel, TheUserActsAfterTheDelayOfTheMainLoopsClock) {
    testkit::VirtualTime time;
    auto alert = alertWithButtons({"OK"});
    // No state is given for the check box, and the press comes 2.5 seconds into the run. Waiting
    // moves the virtual clock straight to that timer, so exactly 2.5 seconds pass on it.
    user().will(pressAlertButton(ModalResponse::alertFirstButton, std::nullopt, 2.5));
    const double start = time.now();
    EXPECT_EQ(alert->runModal(), ModalResponse::alertFirstButton);
    EXPECT_DOUBLE_EQ(time.now() - start, 2.5);
}

TEST_F(AlertModel, AModalRunWithNothingScriptedStopsWithAMessageInsteadOfWaiting) {
    // EXPECT_DEATH runs its block in a child process, so the session left open there, and the
    // action queued in the second block, do not reach this process.
    EXPECT_DEATH(
        {
            auto alert = std::make_shared<Alert>();
            alert->window()->setTitle("Confirm");
            alert->runModal();
        },
        "Nothing was scripted for the user to answer the modal session of the window \"Confirm\"");
    // The bare alert has just its default "OK" button, so the third button, with the response
    // 1002, does not exist.
    EXPECT_DEATH(
        {
            auto alert = std::make_shared<Alert>();
            Application::shared()->user().will(pressAlertButton(ModalResponse::alertThirdButton));
            alert->runModal();
        },
        "cannot press the alert button answering 1002: the alert has 1 buttons");
}

TEST_F(AlertModel, ASheetEndsWithTheCodeOfThePressedButton) {
    auto parent = create<Window>(Rect{0, 0, 600, 400});
    parent->makeKeyAndOrderFront();
    auto alert = alertWithButtons({"OK", "Cancel"});
    // Unlike runModal, the call below returns at once and the code arrives through the handler;
    // the optional stays empty until then.
    std::optional<ModalResponse> answered;
    alert->beginSheetModalForWindow(parent, [&](ModalResponse code) { answered = code; });
    EXPECT_EQ(parent->attachedSheet(), alert->window());
    EXPECT_TRUE(alert->window()->isKeyWindow());
    // The click ends the sheet before performClick returns, so the checks need no turn of the run
    // loop.
    alert->buttons()[1]->performClick();
    EXPECT_EQ(answered, ModalResponse::alertSecondButton);
    EXPECT_EQ(parent->attachedSheet(), nullptr);
}

TEST_F(AlertModel, ASessionRunsOnceAtATimeAndEndsWhenStopped) {
    testkit::VirtualTime time;
    auto window = create<Window>(Rect{0, 0, 200, 100});
    auto session = ModalSession::begin(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(ModalSession::current(), session);
    // Something else is under way (a timer), so the user is not asked yet.
    RunLoop::main().schedule(1, [] { ModalSession::stop(ModalResponse::abort); });
    // The timer is not due yet, so this pass finds no answer and returns continue_ instead of
    // waiting.
    EXPECT_EQ(session->runOnce(), ModalResponse::continue_);
    time.advance(1);
    EXPECT_EQ(session->runOnce(), ModalResponse::abort);
    // Stopping supplies the answer that runOnce returned; the session that was begun by hand is
    // also ended by hand.
    session->end();
    EXPECT_EQ(ModalSession::current(), nullptr);
    EXPECT_EQ(user().pendingActionCount(), 0u);
}

TEST_F(AlertModel, EndingASessionDropsTheActionTheUserHasNotCarriedOut) {
    testkit::VirtualTime time;
    auto window = create<Window>(Rect{0, 0, 200, 100});
    int clicks = 0;
    // The action is due 5 seconds after the session asks for it.
    user().will({"count", ModalWindowAnswer{5, [&](Window&) { ++clicks; }}});
    auto session = ModalSession::begin(window);
    // This pass asks the user, which schedules the action as a timer, hence the one pending timer
    // below.
    EXPECT_EQ(session->runOnce(), ModalResponse::continue_);
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 1u);
    session->end();
    // Goes well past the 5 seconds, so a timer that had survived end() would have raised the
    // count.
    time.advance(10);
    EXPECT_EQ(clicks, 0);
}

TEST_F(AlertModel, RunningOnceWaitingMovesAVirtualClockToTheNextTimerAndReturnsWithoutOne) {
    testkit::VirtualTime time;
    auto& loop = RunLoop::main();
    // Clears work that is already posted; with no timer either, waiting must return 0 instead of
    // blocking forever.
    loop.runUntilIdle();
    EXPECT_EQ(loop.runOnceWaiting(), 0u);
    bool fired = false;
    loop.schedule(3, [&] { fired = true; });
    loop.runOnce();  // the wake-up the scheduling posts
    const double start = time.now();
    EXPECT_GE(loop.runOnceWaiting(), 1u);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(time.now() - start, 3);
}

TEST_F(AlertModel, AMenuClosedWhileItsTrackingBeginsAsksTheUserNothing) {
    auto menu = std::make_shared<Menu>("Actions");
    menu->addItem(std::make_shared<MenuItem>("Copy", "copy:"));
    std::vector<std::string> log;
    auto& center = NotificationCenter::defaultCenter();
    auto begin = center.addObserver(Menu::didBeginTrackingNotification, menu, [&](const Notification&) {
        log.push_back("begin");
        menu->cancelTrackingWithoutAnimation();
        log.push_back(menu->isTracking() ? "still tracking" : "closed");
    });
    auto end = center.addObserver(Menu::didEndTrackingNotification, menu,
                                  [&](const Notification&) { log.push_back("end"); });
    // Nothing is scripted, so asking the user here would stop the process. Cancelling posts the
    // end notification from inside the begin observer, so "end" is logged before "closed".
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, {}, nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "closed"}));
    menu->cancelTrackingWithoutAnimation();  // not tracking: nothing more
    EXPECT_EQ(log.size(), 3u);
}

namespace {

// Counts the presses that really reach the view. Its mouseDown does not pass the event on, so a
// press on the front view is not counted again by the view behind it.
struct ClickRecorder : View {
    using View::View;
    int presses = 0;
    bool firstMouse = false;
    void mouseDown(const Event&) override { ++presses; }
    bool acceptsFirstMouse(const Event*) const override { return firstMouse; }
};

}  // namespace

TEST_F(AlertModel, AClickGoesToTheFrontmostViewUnderItAndAFirstClickOnlyWhereAccepted) {
    auto window = create<Window>(Rect{0, 0, 300, 200});
    auto back = std::make_shared<ClickRecorder>(Rect{0, 0, 300, 200});
    // Covers 50 to 150 both ways: a click at (60, 60) falls on this view and one at (10, 10) only
    // on the view behind it.
    auto front = std::make_shared<ClickRecorder>(Rect{50, 50, 100, 100});
    window->contentView()->addSubview(back);
    back->addSubview(front);
    // sendEvent returns the view under the point, even when the click merely made the window key
    // and the view got no mouseDown.
    auto click = [&](Point at) {
        return window->sendEvent(
            *Event::mouseEvent(Event::Type::leftMouseDown, at, 0, 0, window->windowNumber(), 1, 1, 1));
    };
    // The window is not key: the first click only makes it key.
    EXPECT_EQ(click({60, 60}), front);
    EXPECT_EQ(front->presses, 0);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(click({60, 60}), front);
    EXPECT_EQ(click({10, 10}), back);
    EXPECT_EQ(front->presses, 1);
    EXPECT_EQ(back->presses, 1);
    front->setHidden(true);
    // A hidden view is skipped when the target is looked up, so the same point now belongs to the
    // view behind it.
    EXPECT_EQ(click({60, 60}), back);

    auto other = create<Window>(Rect{0, 0, 100, 100});
    // Takes key status from the first window, so the next click there is a first click again.
    other->makeKeyWindow();
    front->setHidden(false);
    front->firstMouse = true;
    click({60, 60});
    // One press from before and one from the click just sent, which is delivered because the view
    // now accepts a first click.
    EXPECT_EQ(front->presses, 1 + 1);
}

TEST_F(AlertModel, AWindowsContentViewMovedIntoAnotherViewLeavesTheWindow) {
    auto alert = alertWithButtons({"OK"});
    alert->layout();
    // Fetched before the move, since the alert's window gives up its content view during it.
    auto content = alert->window()->contentView();
    auto host = create<Window>(Rect{0, 0, 500, 400});
    // A view has one superview at a time, so adding it here takes it out of its old window, whose
    // contentView must become null and not keep pointing at a view that lives elsewhere.
    host->contentView()->addSubview(content);
    EXPECT_EQ(alert->window()->contentView(), nullptr);
    EXPECT_EQ(content->window(), host);
    EXPECT_EQ(content->superview(), host->contentView());
}
