/*
 * Drives the panel view and the floating window around it through a shared model, on a virtual
 * clock. The first half hosts the view directly and inspects its nodes: the header, the typing
 * kept or lost as panels change, the busy button and the texts. The second half installs a screen
 * of known size, opens the window on the model and checks its frame, keys, lifetime and pixels.
 * Tests publish a change on the model, run the clock where the change has to settle, and then read
 * the view or the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>
#include <OrvexSDKKit/passkeys/panels/AlertWindow.h>
#include <OrvexSDKKit/passkeys/panels/PanelView.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/Screen.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/ViewRobot.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

namespace ui = platform::declarative;
using Model = FidoUI::PanelModel;
using Panel = Model::Panel;
using PanelKind = Model::PanelKind;
using Operation = Model::Operation;

// Here serviceName is what goes into the model, and text is the whole label expected to be spoken
// for the header.
struct HeaderCase {
    std::string name;
    Operation operation;
    std::string serviceName;
    std::string text;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class PanelViewHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The spoken label must equal the text exactly, so a lock image that added its own words to the
// header would fail the first check. The image still has to be there: closed for a registration,
// open for a sign-in.
TEST_P(PanelViewHeaderTest, NamesTheOperationAndTheService) {
    testkit::VirtualTime time;
    auto model = std::make_shared<Model>();
    model->operation = GetParam().operation;
    model->serviceName = GetParam().serviceName;
    auto host = ui::ViewHost::create(FidoUI::PanelView(model));
    testkit::ViewRobot robot(host);
    auto header = robot.find("panel_service_header");
    EXPECT_EQ(header->spokenLabel(), GetParam().text) << "one element, the lock not announced";
    EXPECT_TRUE(header->accessibility.isHeader);
    auto lock = header->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::image; });
    EXPECT_EQ(lock->string, GetParam().operation == Operation::registration ? "lock.fill" : "lock.open.fill");
    // This is the width of the view alone. The window tests below expect 464, so the window adds
    // 64 around the card.
    EXPECT_EQ(host->size().width, 400);
}

// Only an empty name drops the service from the sentence. Two blanks count as a name, so "Sign in
// to " plus the two blanks ends in three spaces.
INSTANTIATE_TEST_SUITE_P(
    Headers, PanelViewHeaderTest,
    ::testing::Values(HeaderCase{"Registration", Operation::registration, "example.com",
                                 "Create passkey for example.com"},
                      HeaderCase{"Authentication", Operation::authentication, "example.com", "Sign in to example.com"},
                      HeaderCase{"RegistrationWithoutName", Operation::registration, "", "Create a passkey"},
                      HeaderCase{"AuthenticationWithoutName", Operation::authentication, "", "Sign in"},
                      HeaderCase{"BlanksAreAName", Operation::authentication, "  ", "Sign in to   "}),
    testkit::NamedBy<&HeaderCase::name>());

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The clock must exist before the host and outlive it, and the host's initializer already reads
// the model.
class PanelViewTest : public ::testing::Test {
protected:
    testkit::VirtualTime time;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<ui::ViewHost> host = ui::ViewHost::create(FidoUI::PanelView(model));
    testkit::ViewRobot robot{host};
    std::vector<std::string> calls;

    // Each call builds a new configuration and new callbacks, so publishing pin() twice hands the
    // view two separate values of the same kind.
    Panel pin(std::optional<std::string> error = std::nullopt) {
        Model::PINConfig config;
        config.errorMessage = std::move(error);
        return Panel::PIN{config, [this](std::string pin) { calls.push_back("pin:" + pin); },
                          [this] { calls.push_back("cancel"); }};
    }
};

TEST_F(PanelViewTest, ALongServiceNameTakesTwoLinesAtMost) {
    model->serviceName = std::string(300, 'x');
    auto header = robot.find("panel_service_header");
    auto line = header->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::text; });
    EXPECT_DOUBLE_EQ(line->contentFrame.height(), 2 * 11 * 1.2);
    EXPECT_EQ(line->truncation, ui::Truncation::middle);
}

// The kind of the panel decides whether the view lives on. The typed "12" survives a second PIN
// panel, and an error arriving at the live panel clears it. A detour over another kind discards
// the view, so the typed "34" is gone and the field has the focus again.
TEST_F(PanelViewTest, TheSameKindKeepsItsViewStateAnotherKindStartsAfresh) {
    model->panel = pin();
    time.run();
    robot.type("12");
    model->panel = pin();
    time.run();
    EXPECT_EQ(robot.field("pin_input_field")->text(), "12") << "published again, the panel keeps its typing";
    model->panel = pin("Incorrect PIN.");
    time.run();
    EXPECT_EQ(robot.field("pin_input_field")->text(), "") << "its own reaction to the error";
    robot.type("34");
    // The clock runs with Processing on screen so that the PIN view really goes away; the next PIN
    // panel then starts from nothing.
    model->panel = Panel::Processing{};
    time.run();
    model->panel = pin("Incorrect PIN.");
    time.run();
    EXPECT_EQ(robot.field("pin_input_field")->text(), "");
    EXPECT_TRUE(robot.isFocused("pin_input_field"));
    // The single record stems from the first "Incorrect PIN.", which reached a panel already on
    // screen. The second error came with a new panel and added none.
    EXPECT_EQ(host->animationRecords().size(), 1u) << "a fresh panel shown with an error does not shake";
}

// A button is busy only when submittingForm names the kind of the panel on screen. A value left
// over from another form, such as pin while the create form shows, must not lock the new form.
TEST_F(PanelViewTest, OnlyTheFormBeingSubmittedIsBusy) {
    // Busy is read from the view tree: the button contains a progress node.
    auto busy = [&](const char* button) {
        return static_cast<bool>(
            robot.button(button)->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::progress; }));
    };
    model->panel = pin();
    model->submittingForm = PanelKind::pin;
    EXPECT_TRUE(busy("continue_button"));
    model->submittingForm = std::nullopt;
    EXPECT_FALSE(busy("continue_button"));
    model->panel = Panel::CreatePIN{{}, [](std::string) {}, [] {}};
    model->submittingForm = PanelKind::pin;
    EXPECT_FALSE(busy("create_pin_button"));
    model->submittingForm = PanelKind::createPIN;
    EXPECT_TRUE(busy("create_pin_button"));
}

// The picker takes the service name from the model and the count from the credentials it was
// given, here two. The confirmations bring their own titles and subtitles.
TEST_F(PanelViewTest, ThePickerShowsTheModelsServiceNameAndConfirmationsTheirOwnTexts) {
    model->serviceName = "example.com";
    model->panel = Panel::CredentialPicker{
        {{{1}, "alice", std::nullopt}, {{2}, "bob", std::nullopt}}, [](std::size_t) {}, [] {}};
    EXPECT_EQ(robot.textOf("credential_picker_subtitle"), "Select a passkey for example.com (2 available)");
    model->panel = Panel::PINCreated{[] {}};
    EXPECT_EQ(robot.textOf("pin_created_title"), "PIN Created");
    EXPECT_EQ(robot.textOf("pin_created_subtitle"), "Your VavaViv PIN has been set.");
    EXPECT_TRUE(robot.exists("pin_created_continue_button"));
    model->panel = Panel::PINChanged{[] {}};
    EXPECT_EQ(robot.textOf("pin_changed_title"), "PIN Changed");
    EXPECT_EQ(robot.textOf("pin_changed_subtitle"), "Your VavaViv PIN has been changed.");
    EXPECT_TRUE(robot.exists("pin_changed_continue_button"));
    model->panel = Panel::Processing{};
    // The two confirmations follow each other directly. If they shared one view identity, the
    // second would not count as newly shown and the total would stay below 2. The advance leaves
    // time for the feedback to play.
    time.advance(3);
    EXPECT_EQ(host->playedFeedback().size(), 2u) << "each confirmation is a panel of its own";
}

// --- The floating window ---------------------------------------------------

// A main screen for the test, and the application's screens and key window
// as they were afterwards.
class AlertWindowTest : public ::testing::Test {
protected:
    // The list of screens is saved while the fixture is being built, before SetUp replaces it. It
    // is state of the whole process, so a test that left its own screen behind would change the
    // ones after it.
    testkit::VirtualTime time;
    std::vector<platform::ScreenPtr> screensBefore = platform::Screen::screens();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<FidoUI::AlertWindow> alert = FidoUI::AlertWindow::create();
    std::vector<std::string> calls;

    // The usable area is 1440 by 875, which puts its centre at 720 and 437.5; the expected window
    // positions are derived from that. No presenter takes part, so the test sets isPresented
    // itself.
    void SetUp() override {
        platform::Screen::setScreens({std::make_shared<platform::Screen>(platform::Rect{0, 0, 1440, 900},
                                                                         platform::Rect{0, 0, 1440, 875}, 1, "Test")});
        model->serviceName = "example.com";
        model->isPresented = true;
    }
    // The window closes and its pending work runs while the test's screen is still installed; only
    // then do the earlier screens return. Closing again after a test that already closed it does
    // nothing.
    void TearDown() override {
        alert->close();
        time.run();
        platform::Screen::setScreens(screensBefore);
    }

    // Call this only between show and close, since panel() is null otherwise. The cast is
    // unchecked and relies on the window's content view being a HostingView.
    std::shared_ptr<ui::ViewHost> host() const {
        return std::static_pointer_cast<ui::HostingView>(alert->panel()->contentView())->host();
    }
    // Built anew on each call, so it looks at the window that is open at that moment.
    testkit::ViewRobot robot() const { return testkit::ViewRobot(host()); }
    void showPIN() {
        model->panel = Panel::PIN{
            {}, [this](std::string pin) { calls.push_back("pin:" + pin); }, [this] { calls.push_back("cancel"); }};
    }
};

// The window takes keystrokes while refusing to become the main window, so a PIN can be typed
// without the panel taking that role.
TEST_F(AlertWindowTest, ShowsAFloatingNonActivatingKeyWindowCentredThenFollowingTheCard) {
    showPIN();
    alert->show(model);
    auto window = alert->panel();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->styleMask(), platform::Window::nonactivatingPanel);
    EXPECT_FALSE(window->isOpaque());
    EXPECT_FALSE(window->hasShadow());
    EXPECT_EQ(window->level(), 8);
    EXPECT_FALSE(window->hidesOnDeactivate());
    EXPECT_FALSE(window->isMovableByWindowBackground());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isMainWindow());
    EXPECT_FALSE(window->canBecomeMainWindow());
    // Centred at 464 x 240 first (centre 720, top 557.5), then the card's
    // size with the same centre and top.
    const auto frame = window->frame();
    // The clock has not run since show, so the card's size is already applied when show returns.
    // The top edge is 437.5 plus half of the first height, 240 / 2 = 120, which makes 557.5.
    EXPECT_EQ(frame.width(), 464);
    EXPECT_DOUBLE_EQ(frame.midX(), 720);
    EXPECT_DOUBLE_EQ(frame.maxY(), 437.5 + 120);
    EXPECT_DOUBLE_EQ(frame.height(), host()->size().height);
    EXPECT_GT(frame.height(), 240);

    // A shorter panel shrinks the window upward from the bottom.
    model->panel = Panel::Processing{};
    time.run();
    // The vertical axis points up, so the top edge is maxY. It stays put with the horizontal
    // centre, and the lower edge takes up the whole change in height.
    EXPECT_DOUBLE_EQ(window->frame().maxY(), frame.maxY());
    EXPECT_DOUBLE_EQ(window->frame().midX(), 720);
    EXPECT_LT(window->frame().height(), frame.height());
    EXPECT_DOUBLE_EQ(window->frame().height(), host()->size().height);
}

// Return submits the typed digits and Escape cancels. The callbacks only record, so the panel
// stays after the submit and Escape still finds it. Four digits are enough for the default
// configuration.
TEST_F(AlertWindowTest, TypingAndKeysReachThePanelThroughTheWindow) {
    showPIN();
    alert->show(model);
    time.run();
    auto window = alert->panel();
    for (const char* key : {"1", "2", "3", "4", "\r"}) window->keyDown(key);
    window->keyDown("\x1b");
    EXPECT_EQ(calls, (std::vector<std::string>{"pin:1234", "cancel"}));
}

TEST_F(AlertWindowTest, ASecondShowChangesNothingAndCloseEndsTheWindow) {
    showPIN();
    alert->show(model);
    auto first = alert->panel();
    // Moved away from the centre by hand, so a second show that placed the window again would be
    // noticed.
    first->setFrameOrigin({10, 20});
    const auto frame = first->frame();
    // This other model rests on Processing, so finding the PIN field afterwards proves that the
    // window did not switch models.
    alert->show(std::make_shared<Model>());
    EXPECT_EQ(alert->panel(), first);
    EXPECT_EQ(first->frame(), frame);
    EXPECT_TRUE(robot().exists("pin_input_field")) << "still bound to the first model";

    // The local pointer keeps the closed window alive, so its state can still be read. It also
    // keeps the address taken, which makes the later comparison with the new window meaningful.
    alert->close();
    EXPECT_FALSE(alert->panel());
    EXPECT_TRUE(first->isClosed());
    EXPECT_FALSE(first->isVisible());
    alert->close();
    EXPECT_FALSE(alert->panel());

    alert->show(model);
    ASSERT_TRUE(alert->panel());
    EXPECT_NE(alert->panel(), first) << "a window is never reused";
    EXPECT_DOUBLE_EQ(alert->panel()->frame().midX(), 720);
}

// Hiding the content leaves a bare colour node, and the window must not shrink to fit it. The
// panel is then exchanged while hidden, and the window takes the new card's height once the model
// is presented again.
TEST_F(AlertWindowTest, WhileNotPresentedTheWindowIsEmptyAndKeepsItsSize) {
    showPIN();
    alert->show(model);
    auto window = alert->panel();
    const auto frame = window->frame();
    model->isPresented = false;
    time.run();
    EXPECT_EQ(host()->root()->kind, ui::NodeKind::color);
    EXPECT_EQ(window->frame(), frame);
    model->panel = Panel::Processing{};
    model->isPresented = true;
    time.run();
    EXPECT_EQ(window->frame().height(), host()->size().height);
    EXPECT_NE(window->frame().height(), frame.height());
}

// Calls the resize step directly with reports it has to ignore: a width or height of zero or less,
// an owner that no longer exists, and the size the window already has. The 300 by 300 report is
// valid in itself, so only the missing owner can stop it.
TEST_F(AlertWindowTest, SizeReportsForAGoneWindowOrBadSizesChangeNothing) {
    alert->show(model);
    auto window = alert->panel();
    const auto frame = window->frame();
    for (platform::Size bad : {platform::Size{0, 100}, platform::Size{100, 0}, platform::Size{-5, 100}})
        FidoUI::AlertWindow::followContentSize(alert, window, bad);
    EXPECT_EQ(window->frame(), frame);
    FidoUI::AlertWindow::followContentSize(std::weak_ptr<FidoUI::AlertWindow>(), window, {300, 300});
    EXPECT_EQ(window->frame(), frame);
    FidoUI::AlertWindow::followContentSize(alert, window, frame.size);
    EXPECT_EQ(window->frame(), frame);
}

// The name serves twice, as the name of the test and as part of the snapshot's name, so two rows
// must not share one.
struct PictureCase {
    std::string name;
    std::function<Panel()> panel;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from the gtest Test class, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class AlertWindowPictureTest : public AlertWindowTest, public ::testing::WithParamInterface<PictureCase> {};

// The point at 2, 2 lies in the corner outside the card, and 232 is half of the window's width of
// 464. The card's alpha only has to exceed 200, so slight blending does not fail the test.
TEST_P(AlertWindowPictureTest, DrawsTheCardOnATransparentMargin) {
    model->panel = GetParam().panel();
    alert->show(model);
    time.run();
    auto picture = testkit::writeSnapshot(*alert->panel(), "passkey_" + GetParam().name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->colorAt(2, 2).alpha, 0) << "the margin is transparent";
    const auto middle = picture->colorAt(232, 60);
    EXPECT_GT(middle.alpha, 200) << "the card is opaque";
}

// The PIN row has a retry count and two digits filled in, so the picture shows more than an empty
// form. In the picker, bob has no display name, which puts a row without one among rows that have
// one.
INSTANTIATE_TEST_SUITE_P(Panels, AlertWindowPictureTest,
                         ::testing::Values(PictureCase{"pin_entry",
                                                       [] {
                                                           Model::PINConfig config;
                                                           config.retries = 3;
                                                           config.initialPIN = "12";
                                                           return Panel(Panel::PIN{config, [](std::string) {}, [] {}});
                                                       }},
                                           PictureCase{"touch", [] { return Panel(Panel::Touch{[] {}}); }},
                                           PictureCase{"credential_picker",
                                                       [] {
                                                           return Panel(
                                                               Panel::CredentialPicker{{{{1}, "alice", "Alice Example"},
                                                                                        {{2}, "bob", std::nullopt},
                                                                                        {{3}, "carol", "Carol Example"},
                                                                                        {{4}, "dave", "Dave Example"}},
                                                                                       [](std::size_t) {},
                                                                                       [] {}});
                                                       }}),
                         testkit::NamedBy<&PictureCase::name>());

}  // namespace
