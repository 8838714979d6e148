/*
 * Runs the computer picker against scripted Bonjour discovery and scripted user input, first
 * through its window controller and then through the button that opens it. A modal call blocks
 * until the pick ends, so each test queues its user action on the shared application beforehand,
 * and the action runs while the picker is up. Inside that action, discovered services are
 * delivered, rows or text are chosen and a button is pressed; the checks on result, delegate
 * events and form fields follow once the call returns. Behaviour that ends the process or concerns
 * process-wide resources is checked in child processes.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/discovery/VXComputerPickerController.h>
#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include "discovery/PickerFixture.h"
#include "discovery/ScriptedServiceDiscovery.h"
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

using pickertest::inPicker;
using pickertest::Settings;
using platform::RunLoop;
using ::testing::_;
using ::testing::Return;
using Lines = std::vector<std::string>;

// These types cannot exist without their dependencies or settings, so adding a default constructor
// to any of them stops this file from compiling.
static_assert(!std::is_default_constructible_v<VXComputerPickerWindowController>);
static_assert(!std::is_default_constructible_v<VXComputerPickerController>);
static_assert(!std::is_default_constructible_v<VXComputerPickerViewControllerResources>);
static_assert(!std::is_default_constructible_v<VXComputerPickerSettings>);

// The modal value is stored as text at the moment of the callback. "OK:-1002" therefore shows what
// modalVal() was while the delegate was being told, which the tests check apart from the value
// left after the run.
struct RecordingWindowDelegate : VXComputerPickerWindowControllerDelegate {
    void computerPickerWindowControllerDidClickOK(VXComputerPickerWindowController& controller) override {
        events.push_back("OK:" + std::to_string(controller.modalVal()));
    }
    void computerPickerWindowControllerDidClickCancel(VXComputerPickerWindowController& controller) override {
        events.push_back("Cancel:" + std::to_string(controller.modalVal()));
    }
    Lines events;
};

class PickerWindow : public testkit::ApplicationTest {
protected:
    // The controller goes first, and the main run loop is then drained so that work still queued
    // runs before the fixture's members are destroyed. The application object is shared, so an
    // action that was queued but never ran is dropped here instead of leaking into the next test.
    void TearDown() override {
        controller.reset();
        RunLoop::main().runUntilIdle();
        platform::Application::shared()->user().forgetPendingActions();
        testkit::ApplicationTest::TearDown();
    }

    // Needed before table() or press(). Applying the settings is what gives the controller its
    // picker view, and the delegate is in place before that happens.
    void open(const Settings& settings) {
        controller = platform::create<VXComputerPickerWindowController>(localizer, logger, pickertest::resources());
        controller->setDelegate(delegate);
        controller->setSettings(settings.make());
    }
    // A parent must have been ordered front for the picker to attach to it as a sheet; compare the
    // hidden window in the plain-window test.
    std::shared_ptr<platform::Window> visibleWindow() {
        auto window = platform::create<platform::Window>();
        window->orderFront();
        return window;
    }
    // Plays one complete discovery: the latest search's browser reports the service, then the
    // latest resolution gets its host and port. A search must already be running, and reporting
    // the service must start its resolution at once, because resolutions.back() is read on the
    // very next line. Draining the run loop lets the picker take in the result before the caller
    // touches the table.
    void discover(const std::string& name, const std::string& host, std::int64_t port, bool moreComing = false) {
        auto browser = scope.engine->searches.back().browser.lock();
        browser->deliverFound(scope.engine->service(name), moreComing);
        scope.engine->resolutions.back().service.lock()->deliverResolved(host, port);
        RunLoop::main().runUntilIdle();
    }
    // Usable only while settings are applied, since without them the controller has no view
    // controller to ask.
    platform::TableView& table() { return *controller->viewController()->outlets().tableViewBonjour.lock(); }
    // The argument is a key, not the visible title, and anything other than "OK" presses Cancel.
    // Wrapping it in std::string compares the characters, not the pointers.
    void press(const char* which) {
        auto& o = controller->outlets();
        (std::string(which) == "OK" ? o.buttonOK : o.buttonCancel).lock()->performClick();
    }

    // Members are destroyed in reverse order, so declaring the discovery scope first keeps it
    // alive until the rest of the fixture is gone.
    ScriptedDiscoveryScope scope;
    std::shared_ptr<PickerTestLocalizer> localizer = std::make_shared<PickerTestLocalizer>();
    std::shared_ptr<pickertest::RecordingLogger> logger = std::make_shared<pickertest::RecordingLogger>();
    std::shared_ptr<RecordingWindowDelegate> delegate = std::make_shared<RecordingWindowDelegate>();
    VXComputerPickerWindowControllerPtr controller;
};

TEST_F(PickerWindow, LoadsItsWindowWithTheButtonsAndThePickerInThePlaceholder) {
    open({});
    EXPECT_EQ(controller->windowNibName(), "VXComputerPickerWindow");
    // Tests that go through the button find the sheet's buttons by these two titles, so a change
    // here affects them as well.
    EXPECT_EQ(controller->outlets().buttonOK.lock()->title(), "OK!");
    EXPECT_EQ(controller->outlets().buttonCancel.lock()->title(), "Abbrechen");
    auto placeholder = controller->outlets().viewPlaceholder.lock();
    ASSERT_EQ(placeholder->subviews().size(), 1u);
    auto view = placeholder->subviews()[0];
    EXPECT_EQ(view, controller->viewController()->view());
    EXPECT_EQ(view->frame(), placeholder->bounds());
    EXPECT_EQ(view->autoresizingMask(), 63u);
    // The window controller is itself the delegate of the picker view it hosts.
    EXPECT_EQ(controller->viewController()->delegate(), controller);
}

TEST_F(PickerWindow, NewSettingsReplaceThePickerView) {
    open({});
    auto first = controller->viewController();
    std::weak_ptr<VXComputerPickerViewController> old = first;
    // Drops the test's own reference. Otherwise the weak pointer below could not expire, and the
    // check would say nothing about what the controller still holds.
    first.reset();
    controller->setSettings(Settings{.bonjour = false}.make());
    EXPECT_TRUE(old.expired());
    auto placeholder = controller->outlets().viewPlaceholder.lock();
    ASSERT_EQ(placeholder->subviews().size(), 1u);
    EXPECT_EQ(placeholder->subviews()[0], controller->viewController()->view());
    // Null settings are allowed: the picker view leaves the placeholder and the hosts read as
    // empty.
    controller->setSettings(nullptr);
    EXPECT_FALSE(controller->viewController());
    EXPECT_TRUE(placeholder->subviews().empty());
    EXPECT_EQ(controller->hosts(), "");
    // With no picker view there is nowhere to put the hosts, so this call only has to return.
    controller->setHosts("dropped");
}

TEST_F(PickerWindow, WrittenHostsShowOneEntryPerLine) {
    open({});
    // Semicolons separate entries on the way in and become line breaks in the text view: three
    // entries give three lines, with the tags of the last one left as they are.
    controller->setHosts("a;b;c<Port>1</Port>");
    EXPECT_EQ(controller->viewController()->outlets().textViewCustom.lock()->string(), "a\nb\nc<Port>1</Port>");
}

TEST_F(PickerWindow, OKOnASheetAnswersTheSelectedComputers) {
    open({});
    auto parent = visibleWindow();
    std::string shownOn;
    // Queued before runAsModalSheet, which returns only when the pick is over. The locals captured
    // by reference therefore outlive the action.
    platform::Application::shared()->user().will(inPicker("pick Web and press OK", [&](platform::Window& window) {
        // Whether the window is a sheet, and on which parent, can only be seen while it is up. If
        // the action never ran, shownOn would stay empty and the check below would fail.
        shownOn = window.isSheet() && window.sheetParent() == parent ? "sheet" : "other";
        discover("Web", "web.local.", 8022);
        table().userClicksRow(0);
        press("OK");
    }));
    auto result = controller->runAsModalSheet(parent);
    EXPECT_EQ(shownOn, "sheet");
    // The chosen row becomes one tagged entry: the resolved host with its trailing dot, then the
    // service name, the resolved port and the protocol.
    EXPECT_EQ(result, "web.local.<Name>Web</Name><Port>8022</Port><Protocol>SSH</Protocol>");
    EXPECT_EQ(delegate->events, (Lines{"OK:-1002"}));
    // The delegate saw -1002 during the click, while the final value is confirmed once the run has
    // ended.
    EXPECT_EQ(controller->modalVal(), VXComputerPickerWindowController::confirmed);
    EXPECT_FALSE(parent->attachedSheet());
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_EQ(logger->lines.front(), "4|Application|Showing computer picker window|");
}

TEST_F(PickerWindow, CancelAnswersNothing) {
    // The picker starts with text in it, so the missing result shows that Cancel discards existing
    // hosts instead of returning them.
    open({.hosts = "typed"});
    platform::Application::shared()->user().will(inPicker("press Cancel", [&](platform::Window&) { press("Cancel"); }));
    EXPECT_EQ(controller->runAsModalSheet(visibleWindow()), std::nullopt);
    EXPECT_EQ(delegate->events, (Lines{"Cancel:-1002"}));
    EXPECT_EQ(controller->modalVal(), VXComputerPickerWindowController::cancelled);
}

TEST_F(PickerWindow, ADoubleClickOnAComputerEndsThePickAsOKDoes) {
    open({});
    platform::Application::shared()->user().will(inPicker("double-click Lab", [&](platform::Window&) {
        discover("Lab", "lab.local.", 22);
        // No button is pressed here. The double click alone must end the run, with the same
        // delegate event and the same form of result as OK.
        table().userDoubleClicksRow(0);
    }));
    EXPECT_EQ(controller->runAsModalSheet(visibleWindow()),
              "lab.local.<Name>Lab</Name><Port>22</Port><Protocol>SSH</Protocol>");
    EXPECT_EQ(delegate->events, (Lines{"OK:-1002"}));
}

TEST_F(PickerWindow, WithoutAVisibleParentItRunsAsAPlainTitledWindow) {
    open({.bonjour = false});
    // Never ordered front, so it is not visible and the picker must not attach to it.
    auto hidden = platform::create<platform::Window>();
    std::string shown;
    platform::Application::shared()->user().will(inPicker("type and press OK", [&](platform::Window& window) {
        // The style mask is compared for equality, so any style bit besides titled gives "other
        // style".
        shown = std::string(window.isSheet() ? "sheet" : "window") +
                (window.styleMask() == platform::Window::titled ? " titled" : " other style");
        controller->viewController()->outlets().textViewCustom.lock()->setString(" x \n\ny");
        press("OK");
    }));
    // Typed text comes back exactly as entered, with its spaces and blank line; nothing is trimmed
    // or split at this point.
    EXPECT_EQ(controller->runAsModalSheet(hidden), " x \n\ny");
    EXPECT_EQ(shown, "window titled");
}

TEST_F(PickerWindow, AModalSessionStoppedFromOutsideEndsThePickAsCancel) {
    open({});
    // The session is stopped without a button being pressed. The caller gets no result, just as
    // after Cancel, and only the modal value, undecided instead of cancelled, tells the two apart.
    platform::Application::shared()->user().will(
        inPicker("leave it to the host", [](platform::Window&) { platform::ModalSession::stop(); }));
    EXPECT_EQ(controller->runAsModalSheet(visibleWindow()), std::nullopt);
    EXPECT_EQ(controller->modalVal(), VXComputerPickerWindowController::undecided);
}

TEST_F(PickerWindow, APictureOfTheSheetWithDiscoveredComputers) {
    open({.multiple = true});
    auto parent = visibleWindow();
    parent->setFrame({0, 0, 700, 560});
    std::shared_ptr<platform::BitmapImageRep> picture;
    platform::Application::shared()->user().will(inPicker("look, then press OK", [&](platform::Window& window) {
        // The first two services announce that more are coming and the third does not, so the
        // three arrive as one batch.
        discover("Büro Server", "buero.local.", 22, true);
        discover("Build Farm", "build-01.local.", 2222, true);
        discover("Lab Mac", "lab-mac.local.", 22);
        // Rows follow the order of discovery, so 0 and 2 pick Büro Server and Lab Mac and leave
        // out Build Farm. The two results are joined by a line break.
        table().selectRowIndexes({0, 2}, false);
        picture = testkit::writeSnapshot(window, "computer-picker-sheet");
        press("OK");
    }));
    auto result = controller->runAsModalSheet(parent);
    // The picture is taken inside the queued action and stays null if that never ran, so the test
    // stops here before dereferencing it.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelsWide(), 600);
    EXPECT_EQ(result,
              "buero.local.<Name>Büro Server</Name><Port>22</Port><Protocol>SSH</Protocol>\n"
              "lab-mac.local.<Name>Lab Mac</Name><Port>22</Port><Protocol>SSH</Protocol>");
}

// The button and the controller, through the published registry.
class PickerButton : public PickerWindow {
protected:
    // The button creates its own window controller, so the localizer, logger and images have to
    // come from the published services instead of from open(). The button is also placed in a
    // visible window, because a click outside a window does nothing.
    void SetUp() override {
        auto& services = testkit::publishedMockServices();
        ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
        ON_CALL(*services.logging, logger()).WillByDefault(Return(logger));
        ON_CALL(*services.image, imageNamed(_, _, _))
            .WillByDefault(Return(pickertest::filledImage(platform::Color::systemBlue())));
        ON_CALL(*services.image, iconNamed(_, _, _, _))
            .WillByDefault(Return(pickertest::filledImage(platform::Color::systemGray())));
        window->setContentView(std::make_shared<platform::View>(platform::Rect{0, 0, 480, 360}));
        window->contentView()->addSubview(button);
        window->orderFront();
        handler->setTextFieldComputerName(computerName);
        handler->setTextFieldDisplayName(displayName);
    }
    // The published mocks are shared between tests, so their expectations are verified and cleared
    // here. The ON_CALL defaults are not cleared by this; SetUp sets them again for each test. The
    // casts to void pointers let three different mock types share one list.
    void TearDown() override {
        auto& services = testkit::publishedMockServices();
        for (void* mock : {static_cast<void*>(services.localization.get()), static_cast<void*>(services.logging.get()),
                           static_cast<void*>(services.image.get())})
            ::testing::Mock::VerifyAndClearExpectations(mock);
        PickerWindow::TearDown();
    }
    // The inherited controller stays null in these tests, so table() cannot be used and the table
    // is searched for in the sheet's view tree.
    static platform::TableView& shownTable(platform::Window& window) {
        return *pickertest::findView<platform::TableView>(*window.contentView());
    }
    // Takes the visible title, such as "OK!", unlike press(), which takes a key.
    static void pressInSheet(platform::Window& window, const std::string& title) {
        EXPECT_TRUE(pickertest::pressButtonTitled(window, title)) << "no button " << title;
    }

    std::shared_ptr<platform::Window> window = platform::create<platform::Window>();
    VXComputerPickerButtonPtr button = platform::create<VXComputerPickerButton>(platform::Rect{0, 0, 22, 22});
    std::shared_ptr<VXComputerPickerResultHandler> handler = std::make_shared<VXComputerPickerResultHandler>();
    std::shared_ptr<platform::TextField> computerName = std::make_shared<platform::TextField>();
    std::shared_ptr<platform::TextField> displayName = std::make_shared<platform::TextField>();
};

TEST_F(PickerButton, AClickPicksOnTheButtonsWindowAndHandsTheResultToTheHandler) {
    button->configure(Settings{}.make(), handler);
    platform::Application::shared()->user().will(inPicker("pick and press OK", [&](platform::Window& sheet) {
        EXPECT_EQ(sheet.sheetParent(), window);
        discover("Web", "web.local.", 8022);
        shownTable(sheet).userClicksRow(0);
        pressInSheet(sheet, "OK!");
    }));
    button->performClick();
    // The handler splits the tagged result over two fields: the host goes to the computer name and
    // the service name to the display name.
    EXPECT_EQ(computerName->stringValue(), "web.local.");
    EXPECT_EQ(displayName->stringValue(), "Web");
}

struct UnconfirmedCase {
    const char* label;
    const char* button;
    const char* typed;
    // Makes GoogleTest print the label for a failing case instead of the raw bytes of the struct.
    friend void PrintTo(const UnconfirmedCase& c, std::ostream* out) { *out << c.label; }
};

class PickerButtonUnconfirmed : public PickerButton, public ::testing::WithParamInterface<UnconfirmedCase> {};

TEST_P(PickerButtonUnconfirmed, LeavesTheFormAlone) {
    computerName->setStringValue("before");
    button->configure(Settings{.bonjour = false}.make(), handler);
    platform::Application::shared()->user().will(inPicker("answer", [&](platform::Window& sheet) {
        auto text = pickertest::findView<platform::TextView>(*sheet.contentView());
        text->setString(GetParam().typed);
        pressInSheet(sheet, GetParam().button);
    }));
    button->performClick();
    EXPECT_EQ(computerName->stringValue(), "before");
}

// The cancelled case types a host first, to show that the text is discarded. The other confirms
// with OK but leaves the text empty, which must not overwrite the field either.
INSTANTIATE_TEST_SUITE_P(Answers, PickerButtonUnconfirmed,
                         ::testing::Values(UnconfirmedCase{"Cancelled", "Abbrechen", "host"},
                                           UnconfirmedCase{"EmptyResult", "OK!", ""}),
                         testkit::NamedBy<&UnconfirmedCase::label>());

// Each of the three clicks lacks one thing: first the window, then the settings, then the handler.
// The child process reaches exit code 0 only if all of them return.
TEST(PickerButtonDeathTest, AClickWithoutWindowSettingsOrHandlerDoesNothingAndLeavesTheRegistryAlone) {
    EXPECT_EXIT(
        {
            auto button = platform::create<VXComputerPickerButton>();
            auto settings = Settings{}.make();
            auto handler = std::make_shared<VXComputerPickerResultHandler>();
            button->configure(settings, handler);
            button->performClick();  // no window
            auto window = platform::create<platform::Window>();
            window->setContentView(std::make_shared<platform::View>());
            window->contentView()->addSubview(button);
            button->configure(nullptr, handler);
            button->performClick();
            button->configure(settings, nullptr);
            button->performClick();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PickerButtonCells, EndWithAnAccessoryCell) {
    auto plain = std::make_shared<platform::ButtonCell>();
    plain->setTitle("…");
    auto fromPlain = platform::create<VXComputerPickerButton>(platform::Rect{0, 0, 22, 22}, plain);
    auto made = std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(fromPlain->cell());
    ASSERT_TRUE(made);
    // A plain button cell is replaced by an accessory cell that takes over its title.
    EXPECT_NE(made, plain);
    EXPECT_EQ(made->title(), "…");

    // A cell that already has the right type is kept as the same object, while one that is no
    // button cell at all is replaced.
    auto accessory = std::make_shared<VXTextFieldAccessoryButtonCell>();
    EXPECT_EQ(platform::create<VXComputerPickerButton>(platform::Rect{}, accessory)->cell(), accessory);
    auto fromOther = platform::create<VXComputerPickerButton>(platform::Rect{}, std::make_shared<platform::Cell>());
    EXPECT_TRUE(std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(fromOther->cell()));
    // The button is its own target, which is how performClick() reaches its click handling.
    EXPECT_EQ(fromOther->target(), fromOther);
    EXPECT_EQ(fromOther->action(), VXComputerPickerButton::clickAction);
}

TEST(PickerResourcesDeathTest, AMissingHeaderImageStopsTheProgramNamingIt) {
    auto services = std::make_shared<testkit::MockServices>();
    ON_CALL(*services->image, imageNamed(_, _, _)).WillByDefault(Return(nullptr));
    EXPECT_DEATH(VXComputerPickerViewControllerResources{*services->image},
                 "Failed to get image named Buttons.Radar.pdf of size 32.");
    // The image now succeeds, so construction gets as far as the icon and the second message can
    // be reached.
    ON_CALL(*services->image, imageNamed(_, _, _))
        .WillByDefault(Return(pickertest::filledImage(platform::Color::systemBlue())));
    ON_CALL(*services->image, iconNamed(_, _, _, _)).WillByDefault(Return(nullptr));
    EXPECT_DEATH(VXComputerPickerViewControllerResources{*services->image},
                 "Failed to get icon named sf-info.circle.fill.pdf of size 32.");
}

// Exits 0 when a second service gets the resources made from the first.
[[noreturn]] void makeDefaultResourcesTwice() {
    testkit::MockServices first;
    testkit::MockServices second;
    auto image = pickertest::filledImage(platform::Color::systemBlue());
    ON_CALL(*first.image, imageNamed(_, _, _)).WillByDefault(Return(image));
    ON_CALL(*first.image, iconNamed(_, _, _, _)).WillByDefault(Return(image));
    auto resources = VXComputerPickerViewControllerResources::defaultResources(first.image);
    // The second service has no images set up, so the comparison holds only if the cached object
    // is returned without consulting it.
    const bool same = VXComputerPickerViewControllerResources::defaultResources(second.image) == resources;
    const bool sized = resources->bonjourHeaderImage()->size() == platform::Size{32, 32};
    // Exiting here skips the doubles' destructors.
    first.allowLeaks();
    second.allowLeaks();
    std::exit(same && sized ? 0 : 1);
}

// The default resources live as long as the process, so making them in a child keeps them out of
// the other tests.
TEST(PickerResourcesDeathTest, TheDefaultResourcesAreMadeOnceFromTheFirstService) {
    EXPECT_EXIT(makeDefaultResourcesTwice(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
