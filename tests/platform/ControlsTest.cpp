/*
 * Follows user input from the window to whoever answers it: clicks and key equivalents to targets,
 * typed keys through the field editor to a delegate, and full-screen requests to notification
 * observers. Counters and string logs record what arrived, and the tests compare those with the
 * exact order expected. Transitions run on a virtual clock, so their results show only after the
 * main run loop has been run. The cell tests work without a window and check stored values,
 * measured sizes and recorded drawing.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

struct WindowWithButton {
    std::shared_ptr<Window> window = create<Window>(Rect{0, 0, 300, 200});
    std::shared_ptr<Button> button = Button::buttonWithTitle("OK", nullptr, "confirm:");
    // The members are initialised in the order they are declared, so both the window and the
    // button exist when this body joins them. The button starts with an action but no target.
    WindowWithButton() { window->contentView()->addSubview(button); }
};

}  // namespace

class TargetAction : public testkit::ApplicationTest {};

TEST_F(TargetAction, GoesToTheTargetOrAlongTheResponderChain) {
    WindowWithButton w;
    auto target = std::make_shared<testkit::ActionCounter>("confirm:");
    // A target that is set takes the message directly, and the chain is not consulted. The sender
    // is the button itself, so a handler can tell which control called it.
    w.button->setTarget(target);
    w.button->performClick();
    EXPECT_EQ(target->count, 1);
    EXPECT_EQ(target->lastSender, w.button);

    // Without a target the first object of the chain that answers takes it:
    // here the window, which is first responder while no view is.
    w.button->setTarget(nullptr);
    auto chainReceived = 0;
    w.window->registerSelector("confirm:", [&](const Arguments&) {
        ++chainReceived;
        return std::any{};
    });
    w.button->performClick();
    EXPECT_EQ(chainReceived, 1);
    // The former target stays at 1, which shows that clearing it really took it out of the
    // delivery.
    EXPECT_EQ(target->count, 1);
}

TEST_F(TargetAction, NothingIsSentByADisabledControlOrForAVanishedTarget) {
    WindowWithButton w;
    auto chainReceived = 0;
    w.window->registerSelector("confirm:", [&](const Arguments&) {
        ++chainReceived;
        return std::any{};
    });
    {
        auto target = std::make_shared<testkit::ActionCounter>("confirm:");
        // The button does not keep its target alive: the only owner is the local variable, which
        // goes at the end of this block.
        w.button->setTarget(target);
    }
    // A target that has gone is not the same as none being set. If it were treated as null, the
    // message would travel along the chain to the window, which has a handler for it.
    EXPECT_FALSE(w.button->sendAction()) << "the target that was set has gone";
    EXPECT_EQ(chainReceived, 0) << "its message is not handed to someone else";

    // Clearing the target first opens the way to the window's handler, so that a count of 0 can
    // only be due to the button being disabled.
    w.button->setTarget(nullptr);
    w.button->setEnabled(false);
    w.button->performClick();
    EXPECT_EQ(chainReceived, 0);
    w.button->setEnabled(true);
    w.button->setAction("");
    EXPECT_FALSE(w.button->sendAction());
}

TEST_F(TargetAction, KeyEquivalentsClickTheMatchingButton) {
    WindowWithButton w;
    auto target = std::make_shared<testkit::ActionCounter>("confirm:");
    w.button->setTarget(target);
    w.button->setKeyEquivalent("\r");
    // The result tells whether some view took the key. Return with Command is another combination
    // than plain Return and finds no button.
    EXPECT_FALSE(w.window->performKeyEquivalent("\r", EventModifierFlag::command)) << "modifiers must match";
    EXPECT_TRUE(w.window->performKeyEquivalent("\r"));
    EXPECT_EQ(target->count, 1);
    // A hidden button must not be pressed from the keyboard, as the user could not see what was
    // triggered.
    w.button->setHidden(true);
    EXPECT_FALSE(w.window->performKeyEquivalent("\r"));
}

struct ClickCase {
    const char* name;
    ButtonType type;
    bool allowsMixed;
    // The length of this list is also the number of clicks the test makes.
    std::vector<ControlStateValue> statesAfterClicks;
    // Comes last with a default, so that cases with an enabled button can leave it out.
    bool enabled = true;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, MoveThroughTheStatesTheirTypeShows) {
    auto button = std::make_shared<Button>(Rect{0, 0, 80, 20});
    button->setButtonType(GetParam().type);
    button->setAllowsMixedState(GetParam().allowsMixed);
    button->setEnabled(GetParam().enabled);
    std::vector<ControlStateValue> seen;
    for (std::size_t i = 0; i < GetParam().statesAfterClicks.size(); ++i) {
        button->performClick();
        // The state is read after each click, not just at the end, so a wrong step in the middle
        // of a cycle shows up too.
        seen.push_back(button->state());
    }
    EXPECT_EQ(seen, GetParam().statesAfterClicks);
}

// A push button falls back to 0 and a radio button stays at 1 when clicked again. With mixed
// allowed, a check box goes from off to on (1), then mixed (-1), then off (0). Disabled buttons
// keep their initial 0 whatever the type.
INSTANTIATE_TEST_SUITE_P(Types, ButtonClicks,
                         ::testing::Values(ClickCase{"push", ButtonType::momentaryPushIn, false, {0, 0}},
                                           ClickCase{"checkBox", ButtonType::switch_, false, {1, 0, 1}},
                                           ClickCase{"checkBoxWithMixed", ButtonType::switch_, true, {1, -1, 0}},
                                           ClickCase{"radio", ButtonType::radio, false, {1, 1}},
                                           ClickCase{"pushOnPushOff", ButtonType::pushOnPushOff, false, {1, 0}},
                                           ClickCase{"disabledCheckBox", ButtonType::switch_, true, {0, 0}, false},
                                           ClickCase{"disabledRadio", ButtonType::radio, false, {0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cells, CopiesHoldTheSameSettingsAndShareReferences) {
    auto cell = std::make_shared<ButtonCell>("Title");
    auto image = std::make_shared<Image>(Size{16, 16});
    auto target = std::make_shared<Object>();
    cell->setImage(image);
    cell->setAlternateTitle("Other");
    cell->setTarget(target);
    cell->setAction("go:");
    cell->setState(controlStateOn);
    // The copy arrives as a more general type, and the dynamic cast succeeds only if the copy is
    // still a button cell.
    auto copy = std::dynamic_pointer_cast<ButtonCell>(cell->copy());
    ASSERT_TRUE(copy) << "a copy keeps the class";
    EXPECT_EQ(copy->title(), "Title");
    EXPECT_EQ(copy->alternateTitle(), "Other");
    // These two compare pointers: image and target are shared with the original. The title is a
    // separate value, so changing it in the copy leaves the original alone.
    EXPECT_EQ(copy->image(), image);
    EXPECT_EQ(copy->target(), target);
    EXPECT_EQ(copy->state(), controlStateOn);
    copy->setTitle("Changed");
    EXPECT_EQ(cell->title(), "Title") << "the copy is a cell of its own";
}

TEST(Cells, ValuesReadBackInEachForm) {
    Cell cell;
    cell.setIntegerValue(42);
    EXPECT_EQ(cell.stringValue(), "42");
    cell.setDoubleValue(2.5);
    EXPECT_EQ(cell.stringValue(), "2.5");
    // Reading text as a number takes the digits it begins with, so "17 apples" gives 17. Text
    // without a leading number gives 0 and no error.
    cell.setStringValue("17 apples");
    EXPECT_EQ(cell.integerValue(), 17);
    cell.setStringValue("none");
    EXPECT_EQ(cell.doubleValue(), 0);
    // Styled text is stored as an object, and reading it as a string gives its plain characters.
    cell.setAttributedStringValue(std::make_shared<AttributedString>("styled"));
    EXPECT_EQ(cell.stringValue(), "styled");
}

TEST(Cells, WrappingTextNeedsMoreLinesInANarrowerRectangle) {
    TextFieldCell cell("twentycharacters!!!!");  // 20 characters, 7.8 points each in 13-point text
    cell.setWraps(true);
    const double line = TextMeasurer::current()->lineHeight(*Font::systemFont(0));
    // The text area is 4 points narrower than the bounds.
    EXPECT_DOUBLE_EQ(cell.cellSizeForBounds({0, 0, 20 * 7.8 + 4, 1e9}).height, line);
    // The full text needs 20 * 7.8 = 156 points. With the margin, bounds of 160 hold it on one
    // line, while 82 leave room for 10 characters and so take two. The height of 1e9 keeps the
    // bounds from limiting the result.
    EXPECT_DOUBLE_EQ(cell.cellSizeForBounds({0, 0, 10 * 7.8 + 4, 1e9}).height, 2 * line);
    cell.setWraps(false);
    EXPECT_DOUBLE_EQ(cell.cellSizeForBounds({0, 0, 10 * 7.8 + 4, 1e9}).height, line)
        << "a scrolling cell keeps one line";
}

TEST(Cells, ASizeToFitLeavesRoomForTheMarginsAroundTheText) {
    const std::string text = "Values are saved when the sheet closes.";
    // Measured in a practically unlimited rectangle, so that the text stays on one line and its
    // width is the natural one.
    const double textWidth = boundingRectWithSize(text, *Font::systemFont(0), {1e9, 1e9}).width();
    // A label keeps 2 points either side of its text, a bezeled field 4.
    auto label = TextField::labelWithString(text);
    EXPECT_DOUBLE_EQ(label->frame().size.width, textWidth + 4);
    TextFieldCell bezeled(text);
    bezeled.setBezeled(true);
    EXPECT_DOUBLE_EQ(bezeled.cellSize().width, textWidth + 8);

    // The size alone does not prove that the text fits. Drawing the label and reading the recorded
    // text shows that nothing was cut off.
    testkit::RecordingScope recording;
    label->draw(label->bounds(), recording.context());
    auto texts = recording.context().operationsOfKind(RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, text) << "a label sized to fit shows all of its text";
}

TEST(Cells, ASecureFieldShowsOneBulletPerCharacter) {
    auto field = std::make_shared<SecureTextField>(Rect{0, 0, 200, 22});
    // The string has five code points but four visible characters, because U+0301 joins the "a"
    // before it. Counting code points would give five bullets.
    field->setStringValue("pa\u0301ss");  // an accent that combines: four characters
    testkit::RecordingScope recording;
    field->draw(field->bounds(), recording.context());
    auto texts = recording.context().operationsOfKind(RecordingGraphicsContext::Kind::drawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "\u2022\u2022\u2022\u2022");
    // Only the drawing is masked; the field still returns the text that was set, accent included.
    EXPECT_EQ(field->stringValue(), "pa\u0301ss");
}

// Full screen: the window system answers as the window's transition says,
// on the main run loop's (virtual) clock.
class FullScreen : public testkit::ApplicationTest {
protected:
    std::vector<std::string> observe(const std::shared_ptr<Window>& window) {
        for (const char* name : {Window::willEnterFullScreenNotification, Window::didEnterFullScreenNotification,
                                 Window::didFailToEnterFullScreenNotification, Window::willExitFullScreenNotification,
                                 Window::didExitFullScreenNotification}) {
            // Only notifications from the given window are heard. The observation handles are kept
            // in the fixture, so they last for the whole test and not just for this call.
            observations.push_back(NotificationCenter::defaultCenter().addObserver(
                name, window, [this](const Notification& note) { posted.push_back(note.name); }));
        }
        return posted;
    }

    testkit::MainLoopVirtualClock clock;
    std::vector<NotificationCenter::ObservationPtr> observations;
    std::vector<std::string> posted;
};

TEST_F(FullScreen, ACompletedTransitionPostsWillThenDidAndChangesTheState) {
    auto window = create<Window>(Rect{0, 0, 200, 100});
    observe(window);
    window->toggleFullScreen(nullptr);
    // The first notification is posted during the call itself. The state still reads false,
    // because it changes only when the transition completes on the run loop.
    EXPECT_EQ(posted, std::vector<std::string>{Window::willEnterFullScreenNotification});
    EXPECT_FALSE(window->isInFullScreen());
    RunLoop::main().runFor(0.5);
    EXPECT_EQ(posted.back(), Window::didEnterFullScreenNotification);
    EXPECT_TRUE(window->isInFullScreen());
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(0.5);
    // Two notifications for going in and two for coming out; a failure notification in between
    // would make the count wrong.
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted.back(), Window::didExitFullScreenNotification);
    EXPECT_FALSE(window->isInFullScreen());
}

TEST_F(FullScreen, FailedStalledAndIgnoredRequests) {
    using Outcome = Window::FullScreenTransition::Outcome;
    auto window = create<Window>(Rect{0, 0, 200, 100});
    observe(window);
    // Takes the outcome and the length in seconds. Running the loop for exactly 1.0 is enough for
    // the failure to arrive.
    window->setFullScreenTransition({Outcome::fails, 1.0});
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(1.0);
    EXPECT_EQ(posted, (std::vector<std::string>{Window::willEnterFullScreenNotification,
                                                Window::didFailToEnterFullScreenNotification}));
    EXPECT_FALSE(window->isInFullScreen());
    posted.clear();
    window->setFullScreenTransition({Outcome::stalls, 1.0});
    window->toggleFullScreen(nullptr);
    // Five seconds are well past the transition's length of 1.0, so a late second notification
    // would have arrived by now.
    RunLoop::main().runFor(5);
    EXPECT_EQ(posted, std::vector<std::string>{Window::willEnterFullScreenNotification});
    posted.clear();
    // An ignored request leaves no trace, not even the first notification, which is what sets it
    // apart from a stalled one.
    window->setFullScreenTransition({Outcome::ignored, 1.0});
    window->toggleFullScreen(nullptr);
    RunLoop::main().runFor(5);
    EXPECT_TRUE(posted.empty());
}

TEST_F(TargetAction, DeactivatingAndActivatingTheApplicationPostsItsNotifications) {
    auto application = Application::shared();
    std::vector<std::string> posted;
    std::vector<NotificationCenter::ObservationPtr> observations;
    // Passing no object means that the sender is not filtered, unlike the window observers above.
    for (const char* name : {Application::didBecomeActiveNotification, Application::didResignActiveNotification})
        observations.push_back(NotificationCenter::defaultCenter().addObserver(
            name, nullptr, [&](const Notification& note) { posted.push_back(note.name); }));
    ASSERT_TRUE(application->isActive());
    application->deactivate();
    // The second call finds the application already inactive and must post nothing, so the list
    // below holds a single resignation.
    application->deactivate();
    EXPECT_FALSE(application->isActive());
    application->activate();
    EXPECT_EQ(posted, (std::vector<std::string>{Application::didResignActiveNotification,
                                                Application::didBecomeActiveNotification}));
}

namespace {

// Records a field's editing and answers one command itself.
struct EditingLog : TextFieldDelegate {
    std::vector<std::string> calls;
    // The selector the delegate claims. A test sets it before sending the key.
    Selector handled;
    void controlTextDidBeginEditing(TextField&) override { calls.push_back("begin"); }
    void controlTextDidChange(TextField& field) override { calls.push_back("change:" + field.stringValue()); }
    void controlTextDidEndEditing(TextField&) override { calls.push_back("end"); }
    bool controlTextViewDoCommandBySelector(TextField&, TextView&, const Selector& selector) override {
        calls.push_back(selector);
        // False leaves the command to its usual handling: in the typing test "deleteBackward:" is
        // logged here and the character is still removed.
        return selector == handled;
    }
};

}  // namespace

class KeyRouting : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Window> window = create<Window>(Rect{0, 0, 300, 200});
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{10, 150, 200, 22});
    std::shared_ptr<TextField> other = std::make_shared<TextField>(Rect{10, 120, 200, 22});
    // The fixture holds the log as well, so it stays alive for as long as the field may call it.
    std::shared_ptr<EditingLog> log = std::make_shared<EditingLog>();
    void SetUp() override {
        window->contentView()->addSubview(field);
        window->contentView()->addSubview(other);
        field->setDelegate(log);
        window->makeKeyAndOrderFront();
        // Keys are given to the window, which passes them to its first responder, so the field
        // needs the focus before a test types anything.
        window->makeFirstResponder(field);
    }
};

TEST_F(KeyRouting, TypingGoesThroughTheFieldEditorToTheDelegate) {
    window->keyDown("a");
    window->keyDown("b");
    // Delete arrives as a command, not as text: the delegate first hears "deleteBackward:" and
    // then the change from "ab" to "a".
    window->keyDown("\x7f");
    EXPECT_EQ(field->stringValue(), "a");
    // Moving the focus to the other field is what ends the editing and adds "end" to the log.
    window->makeFirstResponder(other);
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"begin", "change:a", "change:ab", "deleteBackward:", "change:a", "end"}));
    EXPECT_EQ(field->stringValue(), "a");
}

TEST_F(KeyRouting, ReturnPressesTheDefaultButtonBeforeTheFieldSeesIt) {
    auto fieldTarget = std::make_shared<testkit::ActionCounter>("fieldAction:");
    field->setTarget(fieldTarget);
    field->setAction("fieldAction:");
    // No button claims Return yet, so it reaches the field and sends its action. This is the
    // baseline of 1 for the second half.
    window->keyDown("\r");
    EXPECT_EQ(fieldTarget->count, 1) << "without a default button the field sends its action";

    auto defaultButton = Button::buttonWithTitle("OK", nullptr, "ok:");
    auto buttonTarget = std::make_shared<testkit::ActionCounter>("ok:");
    defaultButton->setTarget(buttonTarget);
    defaultButton->setKeyEquivalent("\r");
    window->contentView()->addSubview(defaultButton);
    // The same key now matches the button's key equivalent, which is tried before the first
    // responder. The field's count therefore stays at 1.
    window->keyDown("\r");
    EXPECT_EQ(buttonTarget->count, 1);
    EXPECT_EQ(fieldTarget->count, 1);

    // Set before the key is sent, so that the delegate answers Escape itself and no further
    // handling is needed.
    log->handled = "cancelOperation:";
    window->keyDown("\x1b");
    EXPECT_EQ(log->calls.back(), "cancelOperation:") << "the delegate hears the commands";
}

TEST(WindowUpdates, EveryKeyPressEndsWithAnUpdateAfterTheFieldTookTheText) {
    auto window = create<Window>(Rect{0, 0, 200, 100});
    window->setContentView(std::make_shared<View>(Rect{0, 0, 200, 100}));
    auto field = std::make_shared<TextField>(Rect{0, 0, 100, 22});
    window->contentView()->addSubview(field);
    ASSERT_TRUE(window->makeFirstResponder(field));
    std::vector<std::string> seen;
    // The handler reads the field at the moment of the update. An update posted before the text
    // went in would record the old text.
    auto observation = NotificationCenter::defaultCenter().addObserver(
        Window::didUpdateNotification, window, [&](const Notification&) { seen.push_back(field->stringValue()); });
    window->keyDown("a");
    window->keyDown("b");
    // An update asked for directly is posted even though nothing has changed, which gives the
    // second "ab".
    window->update();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "ab"}));
}

TEST(Cells, ANumberReplacingANumberReadsBackInEveryForm) {
    auto field = std::make_shared<TextField>();
    field->setIntegerValue(7);
    // The second number has another type than the first, so a value left over from the integer
    // would show up as 7 or a rounded 2.
    field->setDoubleValue(2.5);
    EXPECT_EQ(field->doubleValue(), 2.5);
    field->setIntegerValue(-3);
    EXPECT_EQ(field->integerValue(), -3);
    EXPECT_EQ(field->stringValue(), "-3");
    field->setStringValue("12");
    // The text was itself a number. Had it been kept beside the new value, the string would still
    // read "12".
    field->setIntegerValue(4);
    EXPECT_EQ(field->stringValue(), "4") << "a number over text replaces the text";
}
