/*
 * Puts model windows on a real X display, acts on them from outside with xdotool, and checks that
 * the model and the real window agree in both directions. A typical test builds a window, orders
 * it front, waits until it is shown, acts, and then runs GLib's loop until the model has caught up
 * or a time limit passes. Where a modal run blocks the test, the person's action is scheduled on
 * the main run loop beforehand. One test works without a display and has to put the environment
 * back for the tests after it.
 */
#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <OrvexSDKKit/controls/VXAlert.h>
#include <OrvexSDKKit/controls/VXAlertConfiguration.h>
#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include "gtk/DesktopUser.h"
#include <OrvexSDKKit/testing/ActionCounter.h>
#include "gtk/PresentingTest.h"
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using gtktest::DesktopUser;

namespace {

using Presenting = gtktest::PresentingTest;
using gtktest::ModalWatchdog;

// Searches depth first and returns the first button with exactly this title, or null when there is
// none. A matching subview is returned before its own children are looked at.
std::shared_ptr<Button> buttonTitled(const View& view, const std::string& title) {
    for (const auto& subview : view.subviews()) {
        if (auto button = std::dynamic_pointer_cast<Button>(subview); button && button->title() == title) return button;
        if (auto found = buttonTitled(*subview, title)) return found;
    }
    return nullptr;
}

// A window of a few controls, as property pages and dialogs have them.
std::shared_ptr<Window> windowOfControls(const std::string& title) {
    // The layout is measured from the bottom left, and tests depend on its numbers: on the text
    // field being the first subview, on the place of Connect, and on the free strip left of x =
    // 20. Change them together.
    auto window = create<Window>(Rect{100, 200, 320, 160});
    window->setTitle(title);
    auto content = window->contentView();
    auto name = std::make_shared<TextField>(Rect{20, 110, 280, 24});
    name->setStringValue("server.example.com");
    auto remember = Button::checkboxWithTitle("Remember me", nullptr, "remember:");
    remember->setFrame({20, 70, 200, 20});
    remember->setState(controlStateOn);
    auto connect = Button::buttonWithTitle("Connect", nullptr, "connect:");
    connect->setFrame({220, 20, 90, 28});
    for (const auto& view : std::vector<ViewPtr>{name, remember, connect}) content->addSubview(view);
    return window;
}

}  // namespace

TEST_F(Presenting, AnAlertClickedOnItsSecondButtonAnswersThatButton) {
    // Both titles matter: the scheduled click finds the button by "Delete", and the result must
    // then name the second index.
    VXAlert alert(VXAlert::Configuration::warning("Delete the connection?", "Keep", "Delete"));
    // The person looks at the alert once it is up, and clicks "Delete".
    RunLoop::main().schedule(0.1, [] {
        // This runs inside runModal below, so the alert's session is the current one and its
        // window can be reached through it.
        auto session = ModalSession::current();
        ASSERT_TRUE(session);
        auto window = session->window();
        ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
        auto second = buttonTitled(*window->contentView(), "Delete");
        ASSERT_TRUE(second);
        DesktopUser::click(*second);
    });
    // Declared before the blocking call so that it is in scope for the whole modal run.
    ModalWatchdog watchdog;
    auto result = alert.runModal();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pressedButtonIndex(), VXAlert::Button::Index::second);
}

TEST_F(Presenting, ARealWindowShowsWhatTheModelDraws) {
    auto window = windowOfControls("Pictures");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    auto model = testkit::writeSnapshot(*window, "presenter-model");
    ASSERT_TRUE(model);
    // The X server may still be catching up with the first frames.
    std::shared_ptr<BitmapImageRep> real;
    // This and the picture live outside the lambda so that the last attempt's values are still
    // there for the checks after the loop.
    std::size_t differing = 0;
    orvex::gtk::runUntil(
        [&] {
            real = DesktopUser::screenshot(*window, "presenter-real");
            // A screenshot that failed counts as the largest possible difference, so the loop
            // tries again instead of taking it for a match.
            differing = real ? gtktest::differingPixels(*model, *real, 2) : SIZE_MAX;
            return differing == 0;
        },
        5);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->pixelsWide(), model->pixelsWide());
    EXPECT_EQ(real->pixelsHigh(), model->pixelsHigh());
    // Pixel for pixel, within 2 of 255 per channel.
    EXPECT_EQ(differing, 0u) << "see " << testkit::snapshotPath("presenter-real") << " and "
                             << testkit::snapshotPath("presenter-model");
}

TEST_F(Presenting, AClickOnAButtonOfARealWindowSendsItsAction) {
    auto window = windowOfControls("Clicks");
    auto counter = std::make_shared<testkit::ActionCounter>("connect:");
    auto connect = buttonTitled(*window->contentView(), "Connect");
    // The button was made with a null target and the action "connect:"; the counter listens for
    // that same name.
    connect->setTarget(counter);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    DesktopUser::click(*connect);
    // The click comes from another process through the X server, so the action arrives only while
    // the loop runs.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return counter->count == 1; }, 5));
    EXPECT_EQ(counter->lastSender, connect);
}

TEST_F(Presenting, TextTypedIntoARealWindowArrivesWholeInTheFocusedField) {
    auto window = windowOfControls("Typing");
    auto field = std::dynamic_pointer_cast<TextField>(window->contentView()->subviews().front());
    // The field starts with "server.example.com"; emptying it lets the check compare the whole
    // text with what was typed.
    field->setStringValue("");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    DesktopUser::click(*field);
    DesktopUser::type("db-01.example.org");
    // While the field is being edited the typed text is in its editor, so that is checked first;
    // stringValue is checked after the commit. The editor may not exist yet, hence the null test.
    EXPECT_TRUE(orvex::gtk::runUntil(
        [&] { return field->currentEditor() && field->currentEditor()->string() == "db-01.example.org"; }, 5));
    // Tab ends the editing, which commits the text to the field.
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return field->stringValue() == "db-01.example.org"; }, 5))
        << field->stringValue();
}

TEST_F(Presenting, ClicksAfterTheModelClosedAWindowReachNothing) {
    auto window = windowOfControls("Closed");
    auto counter = std::make_shared<testkit::ActionCounter>("connect:");
    auto connect = buttonTitled(*window->contentView(), "Connect");
    connect->setTarget(counter);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    // The id and content rectangle are taken while the window is still open, because after close()
    // there is no native window to ask, as the check below shows.
    const auto id = orvex::gtk::nativeWindowID(*window);
    // The click aims at the middle of Connect, counted from the content's top left corner: 220 +
    // 90 / 2 = 265 across, and 160 - (20 + 28 / 2) = 126 down, since the model's y runs upwards
    // and X's downwards.
    const auto content = orvex::gtk::contentRectInNativeWindow(*window);
    ASSERT_TRUE(id && content);
    window->close();
    EXPECT_FALSE(orvex::gtk::nativeWindowID(*window));
    // Where the button was, on the root window now.
    gtktest::runProgram({"xdotool", "mousemove", std::to_string(static_cast<int>(content->minX()) + 265),
                         std::to_string(static_cast<int>(content->minY()) + 126), "click", "1"});
    // Gives a click that wrongly got through half a second to arrive; without this wait the count
    // would be 0 whatever happened.
    orvex::gtk::runUntil([] { return false; }, 0.5);
    EXPECT_EQ(counter->count, 0);
}

TEST_F(Presenting, AWindowClosedByThePersonDuringItsModalSessionEndsTheSessionAsAborted) {
    auto window = windowOfControls("Modal");
    // The window is captured by value, so the lambda shares its ownership until it has run.
    RunLoop::main().schedule(0.1, [window] {
        ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
        auto content = orvex::gtk::contentRectInNativeWindow(*window);
        ASSERT_TRUE(content);
        // The close button at the right end of the title bar GTK draws.
        const int titleBar = static_cast<int>(content->minY());
        // The content's top edge gives the bar's height, and the button is taken to be half that
        // height in from the right and down from the top. With content from y = 40 to a right edge
        // of 320, the click lands at (300, 20).
        gtktest::runProgram({"xdotool", "mousemove", "--window", std::to_string(*orvex::gtk::nativeWindowID(*window)),
                             std::to_string(static_cast<int>(content->maxX()) - titleBar / 2),
                             std::to_string(titleBar / 2), "click", "1"});
    });
    ModalWatchdog watchdog;
    // The session must end by itself when its window is closed from outside, and the answer is
    // abort, not one of the window's buttons.
    EXPECT_EQ(ModalSession::runModal(window), ModalResponse::abort);
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(ModalSession::current());
}

TEST(PresenterWithoutDisplay, RaisesAClearErrorAndLeavesTheModelHeadless) {
    // An earlier test may have left the presenter running; it has to be stopped for present() to
    // start afresh and look for a display.
    orvex::gtk::stopPresenting();
    std::optional<std::string> display;
    // The value is copied into a string because the pointer from getenv need not stay valid once
    // the variable is removed.
    if (const char* name = std::getenv("DISPLAY")) display = name;
    unsetenv("DISPLAY");
    try {
        orvex::gtk::present();
        ADD_FAILURE() << "the presenter started without a display";
    } catch (const Exception& error) {
        EXPECT_EQ(error.name(), orvex::gtk::presenterUnavailableException);
        EXPECT_NE(error.reason().find("DISPLAY"), std::string::npos) << error.reason();
    }
    // Put back before the last checks, so later tests find the display again; if it was not set to
    // begin with, it stays unset.
    if (display) setenv("DISPLAY", display->c_str(), 1);
    EXPECT_FALSE(orvex::gtk::isPresenting());
    EXPECT_FALSE(Application::shared()->liveUser());
}

TEST_F(Presenting, APopoverComesUpAtItsViewAndAClickOutsideClosesIt) {
    auto window = windowOfControls("Popover");
    auto connect = buttonTitled(*window->contentView(), "Connect");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    auto popover = std::make_shared<Popover>();
    // Transient behaviour is what makes the popover close on a click outside it.
    popover->setBehavior(Popover::Behavior::transient);
    auto content = std::make_shared<ViewController>();
    content->setView(std::make_shared<View>(Rect{0, 0, 160, 60}));
    popover->setContentViewController(content);
    popover->show(connect->bounds(), connect, RectEdge::maxY);
    ASSERT_TRUE(popover->isShown());
    ASSERT_TRUE(DesktopUser::waitUntilShown(*popover->popoverWindow()));
    // A click into the popover keeps it; one into the window beside it closes it.
    DesktopUser::clickAt(*popover->popoverWindow(), {80, 30});
    // A popover that wrongly closed on the inside click gets time to do so before the check.
    orvex::gtk::runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(popover->isShown());
    // The point (10, 10) is near the window's bottom left corner, clear of every control: Connect
    // starts at x = 220 and the others at x = 20.
    DesktopUser::clickAt(*window, {10, 10});
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return !popover->isShown(); }, 5));
}

TEST_F(Presenting, ASheetClosedByThePersonEndsAsAbandonedAndTheParentHasTheKeyboardAgain) {
    auto parent = windowOfControls("Parent");
    parent->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*parent));
    auto sheet = create<Window>(Rect{0, 0, 240, 100});
    sheet->setTitle("Sheet");
    // Empty until the completion handler runs, which tells a sheet that has not ended from one
    // that ended with some code. The handler holds it by reference, so it must outlive the sheet.
    std::optional<ModalResponse> ended;
    parent->beginSheet(sheet, [&](ModalResponse code) { ended = code; });
    ASSERT_TRUE(DesktopUser::waitUntilShown(*sheet));
    auto content = orvex::gtk::contentRectInNativeWindow(*sheet);
    ASSERT_TRUE(content);
    const int titleBar = static_cast<int>(content->minY());
    // Same aim at the close button as in the modal test: half a title bar in from the right edge
    // and down from the top.
    gtktest::runProgram({"xdotool", "mousemove", "--window", std::to_string(*orvex::gtk::nativeWindowID(*sheet)),
                         std::to_string(static_cast<int>(content->maxX()) - titleBar / 2), std::to_string(titleBar / 2),
                         "click", "1"});
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return ended.has_value(); }, 5));
    EXPECT_EQ(ended, ModalResponse::abort);
    EXPECT_FALSE(parent->attachedSheet());
    EXPECT_TRUE(sheet->isClosed());
    // The parent was key before the sheet came, and must be so again without another click.
    EXPECT_TRUE(parent->isKeyWindow());
}

TEST_F(Presenting, AViewThatNeedsDisplayRedrawsItsOwnWindowOnly) {
    auto first = windowOfControls("First");
    auto second = windowOfControls("Second");
    // The first window covers x from 100 to 420, so starting the second at 500 keeps them apart
    // and neither uncovers the other, which could cause a redraw of its own.
    second->setFrameOrigin({500, 200});
    first->makeKeyAndOrderFront();
    second->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*first));
    ASSERT_TRUE(DesktopUser::waitUntilShown(*second));
    // The counts are read after both windows are shown, so that the first drawing of each is not
    // taken for an answer to the change below.
    const auto firstDrawn = *orvex::gtk::drawCount(*first);
    const auto secondDrawn = *orvex::gtk::drawCount(*second);
    buttonTitled(*first->contentView(), "Connect")->setTitle("Connecting");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return *orvex::gtk::drawCount(*first) > firstDrawn; }, 5));
    // The second window's count is compared only after a further 0.3 seconds, so a late redraw of
    // it would still be noticed.
    orvex::gtk::runUntil([] { return false; }, 0.3);
    EXPECT_EQ(*orvex::gtk::drawCount(*second), secondDrawn);
}

TEST_F(Presenting, TheModelFollowsTheDesktopsDarkSetting) {
    auto* settings = gtk_settings_get_default();
    // The desktop's setting belongs to the whole process, so its value is kept here and put back
    // below. The last check expects the light appearance and so needs this to have been FALSE.
    gboolean before = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &before, nullptr);
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    // No loop runs between the change and this check, so the model has to follow within the
    // g_object_set call itself.
    EXPECT_EQ(Application::shared()->systemAppearance()->name(), Appearance::darkAqua);
    g_object_set(settings, "gtk-application-prefer-dark-theme", before, nullptr);
    EXPECT_EQ(Application::shared()->systemAppearance()->name(), Appearance::aqua);
}

TEST_F(Presenting, APersonResizingTheRealWindowChangesTheModelsFrameAndSetFrameResizesTheRealOne) {
    auto window = windowOfControls("Resizing");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    // The model asks for a bigger window.
    window->setFrame({window->frame().origin, {400, 220}});
    // The real window takes the new size some time after setFrame, so its content rectangle is
    // asked for afresh on each pass.
    EXPECT_TRUE(orvex::gtk::runUntil(
        [&] {
            auto content = orvex::gtk::contentRectInNativeWindow(*window);
            return content && content->width() == 400 && content->height() == 220;
        },
        5));
    // The person drags it bigger still (the window system resizes it).
    auto content = orvex::gtk::contentRectInNativeWindow(*window);
    ASSERT_TRUE(content);
    // xdotool sizes the whole native window, so what surrounds the content is added. The left
    // margin counts for both sides, and the bottom margin is taken as equal to it. With content at
    // (10, 50) this gives 20 and 60, so 520 x 360 is asked for to get 500 x 300.
    const int chromeWidth = static_cast<int>(2 * content->minX());
    const int chromeHeight = static_cast<int>(content->minY() + content->minX());
    gtktest::runProgram({"xdotool", "windowsize", std::to_string(*orvex::gtk::nativeWindowID(*window)),
                         std::to_string(500 + chromeWidth), std::to_string(300 + chromeHeight)});
    EXPECT_TRUE(orvex::gtk::runUntil(
        [&] {
            return window->frame().size == Size{500, 300};
        },
        5))
        << window->frame().width() << " x " << window->frame().height();
    // The content view has to fill the window's new size, not just the frame report it.
    EXPECT_EQ(window->contentView()->frame().size, (Size{500, 300}));
}

TEST_F(Presenting, APersonMovingTheRealWindowMovesTheModelsFrame) {
    auto window = windowOfControls("Moving");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    auto content = orvex::gtk::contentRectInNativeWindow(*window);
    ASSERT_TRUE(content);
    gtktest::runProgram({"xdotool", "windowmove", std::to_string(*orvex::gtk::nativeWindowID(*window)), "300", "200"});
    // The model measures from the bottom of the primary screen, to the content.
    const double screenHeight = Screen::screens().front()->frame().height();
    // Turns X's top-down position into the model's bottom-up one. With a screen 768 high, content
    // at (10, 50) and a frame 160 high, the origin is x = 300 + 10 = 310 and y = 768 - 250 - 160 =
    // 358.
    const Point expected{300 + content->minX(), screenHeight - (200 + content->minY()) - window->frame().height()};
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return window->frame().origin == expected; }, 5))
        << window->frame().minX() << ", " << window->frame().minY();
}

namespace {

// Adds up the scroll amounts it is given.
struct ScrollRecorder : View {
    using View::View;
    // The net amount: notches up add to it and notches down take away.
    double up = 0;
    void scrollWheel(const Event& event) override { up += event.deltaY(); }
};

}  // namespace

TEST_F(Presenting, TheScrollWheelOverAViewScrollsItUpAndDown) {
    auto window = windowOfControls("Scrolling");
    // A strip 15 wide fits left of the controls, which start at x = 20, so nothing else lies under
    // the pointer there.
    auto area = std::make_shared<ScrollRecorder>(Rect{0, 0, 15, 160});
    window->contentView()->addSubview(area);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    // Wheel events go to what is under the pointer, so this click in the middle of the strip also
    // places the pointer for the notches that follow.
    DesktopUser::clickAt(*window, {7, 80});
    // Wheel buttons 4 and 5: three notches up, one down.
    gtktest::runProgram({"xdotool", "click", "--repeat", "3", "4", "click", "5"});
    // Each notch counts as 1, so three up and one down leave 3 - 1 = 2.
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return area->up == 2; }, 5)) << area->up;
}

TEST_F(Presenting, NonLatinTextTypedThroughTheInputMethodArrivesWhole) {
    auto window = windowOfControls("Non-Latin");
    auto field = std::dynamic_pointer_cast<TextField>(window->contentView()->subviews().front());
    field->setStringValue("");
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));
    DesktopUser::click(*field);
    // The pause is 150 ms instead of the usual 30, because characters without a key of their own
    // need the keyboard map changed, and the toolkit must read each new map before the key
    // arrives.
    DesktopUser::type("Z\u00FCrich \u6771\u4EAC \u0391\u03B8\u03AE\u03BD\u03B1", 150);
    // Tab ends the editing, so the check below reads the committed text and not the editor's.
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil(
        [&] { return field->stringValue() == "Z\u00FCrich \u6771\u4EAC \u0391\u03B8\u03AE\u03BD\u03B1"; }, 5))
        << field->stringValue();
}
