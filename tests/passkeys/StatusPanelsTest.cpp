/*
 * Renders the passkey panels one at a time and checks their texts, their layout and the callbacks
 * their controls fire. PanelFixture hosts a panel; its robot finds and clicks elements by
 * identifier, its host exposes the node tree, animations and feedback, and its clock is moved by
 * hand, so no test waits in real time. Parameterized tables cover texts and buttons, picker
 * heights, error severities and success messages, while single tests cover what does not fit a
 * table. Small wrapper views let a test take a panel off the screen and put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/panels/CredentialPickerPanel.h>
#include <OrvexSDKKit/passkeys/panels/FingerprintPanels.h>
#include <OrvexSDKKit/passkeys/panels/ProgressPanels.h>
#include <OrvexSDKKit/passkeys/panels/ResultPanels.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

#include "PanelFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

namespace ui = platform::declarative;
using FingerprintPanel = FidoUI::FingerprintPanel;
using FingerprintRetryPanel = FidoUI::FingerprintRetryPanel;
using FingerprintLockedPanel = FidoUI::FingerprintLockedPanel;
using WaitingForKeyPanel = FidoUI::WaitingForKeyPanel;
using ProcessingPanel = FidoUI::ProcessingPanel;
using TouchPromptPanel = FidoUI::TouchPromptPanel;
using CredentialPickerPanel = FidoUI::CredentialPickerPanel;
using ErrorPanel = FidoUI::ErrorPanel;
using SuccessPanel = FidoUI::SuccessPanel;
using passkeystest::Calls;
using passkeystest::PanelFixture;
using Credential = FidoUI::PanelModel::Credential;
using Severity = FidoUI::ErrorInfo::Severity;

// Any panel, so that one table can list the texts of several.
struct AnyPanel {
    // Builds the wrapped panel's element in the scope it is given; body only forwards to it.
    std::function<ui::Element(ui::ScopeBase&)> make;
    ui::Element body(ui::Scope<ui::NoState>& scope) const { return make(scope); }
};

// Hides the panel's type by copying it into the closure. Each evaluation of body passes that same
// copy to scope.view, so a rebuild starts from equal values.
template <class V>
AnyPanel anyPanel(V panel) {
    return {[panel](ui::ScopeBase& scope) { return scope.view(panel); }};
}

// One row of the table. The fields are filled by position, so a new field in the middle shifts
// every row below.
struct TextsCase {
    std::string name;
    // A factory and not a finished panel, because the call log its actions write to is created
    // anew in each test run.
    std::function<AnyPanel(const Calls&)> make;
    std::vector<std::pair<std::string, std::string>> texts;  // identifier, text
    // Identifiers that must not exist in the panel, for example the PIN button when no PIN action
    // is given.
    std::vector<std::string> absent;
    // Each button's identifier, and the action it calls.
    std::vector<std::pair<std::string, std::string>> buttons;
    // Without a value, the panel must leave Escape unhandled.
    std::optional<std::string> escape;  // the action Escape calls
    // gtest finds this by argument-dependent lookup and prints the row's name in failure messages
    // in place of a dump of its bytes.
    friend void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }
};

class PanelTextsTest : public ::testing::TestWithParam<TextsCase> {};

// Clicks the listed buttons one after the other on the same panel and compares the whole log.
// FingerprintWithPIN, for example, must end with exactly pin, cancel; a button that fires twice,
// not at all or the wrong action breaks the match.
TEST_P(PanelTextsTest, ShowsItsTextsAndEachButtonCallsItsOneAction) {
    Calls calls;
    PanelFixture<AnyPanel> panel(GetParam().make(calls));
    for (const auto& [identifier, text] : GetParam().texts) EXPECT_EQ(panel.robot().textOf(identifier), text);
    for (const auto& identifier : GetParam().absent) EXPECT_FALSE(panel.robot().exists(identifier)) << identifier;
    std::vector<std::string> expected;
    // Just the listed buttons are clicked. An empty list does not claim that the panel has none,
    // as the rows on remaining attempts show.
    for (const auto& [identifier, action] : GetParam().buttons) {
        EXPECT_TRUE(panel.robot().click(identifier)) << identifier;
        expected.push_back(action);
    }
    // Compared before Escape is pressed, since Escape may add an entry of its own.
    EXPECT_EQ(*calls, expected);
    // pressEscape reports whether something handled the key, which must agree with whether the row
    // names an action.
    EXPECT_EQ(panel.robot().pressEscape(), GetParam().escape.has_value());
    if (GetParam().escape) {
        EXPECT_EQ(calls->back(), *GetParam().escape);
    }
}

// Shared by the first fingerprint prompt and the retry panel, which must show the same heading.
const std::string touchTitle = "Touch Fingerprint Sensor";
const std::string touchSubtitle = "Touch the fingerprint sensor on your VavaViv";

// Each row reads: name, factory, expected texts, absent identifiers, buttons with their actions,
// and the action for Escape. The names become part of the test names through NamedBy, so they must
// be unique and use only characters gtest allows there.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelTextsTest,
    ::testing::Values(
        TextsCase{"FingerprintWithoutPIN",
                  [](const Calls& c) {
                      // No PIN action means no PIN button, which the absent list checks.
                      return anyPanel(FingerprintPanel{c.action("cancel"), std::nullopt});
                  },
                  {{"fingerprint_title", touchTitle},
                   {"fingerprint_subtitle", touchSubtitle},
                   {"fingerprint_cancel_button", "Cancel"}},
                  {"use_pin_button"},
                  {{"fingerprint_cancel_button", "cancel"}},
                  "cancel"},
        TextsCase{"FingerprintWithPIN",
                  [](const Calls& c) {
                      // The same panel with a PIN action. The heading is left to the row above;
                      // this one is about the extra button.
                      return anyPanel(FingerprintPanel{c.action("cancel"), c.action("pin")});
                  },
                  {{"use_pin_button", "Use PIN Instead"}},
                  {},
                  {{"use_pin_button", "pin"}, {"fingerprint_cancel_button", "cancel"}},
                  "cancel"},
        TextsCase{
            "FingerprintRetry",
            [](const Calls& c) {
                // The error message is shown as passed in, while the number becomes a sentence
                // about the remaining attempts.
                return anyPanel(FingerprintRetryPanel{"Fingerprint not recognized. Try again.", 3, c.action("retry"),
                                                      c.action("pin"), c.action("cancel")});
            },
            {{"fingerprint_retry_title", touchTitle},
             {"fingerprint_retry_subtitle", touchSubtitle},
             {"fingerprint_retry_error_message", "Fingerprint not recognized. Try again."},
             {"fingerprint_retry_retries_remaining", "3 attempts remaining"},
             {"retry_uv_button", "Try Again"},
             {"use_pin_button", "Use PIN Instead"}},
            {},
            {{"retry_uv_button", "retry"}, {"use_pin_button", "pin"}, {"fingerprint_retry_cancel_button", "cancel"}},
            "cancel"},
        TextsCase{"FingerprintRetryWithOneAttempt",
                  [](const Calls& c) {
                      // Exactly 1 takes the singular "attempt". The buttons are not clicked again,
                      // as the row above covers them.
                      return anyPanel(
                          FingerprintRetryPanel{"No match", 1, c.action("retry"), c.action("pin"), c.action("cancel")});
                  },
                  {{"fingerprint_retry_retries_remaining", "1 attempt remaining"}},
                  {},
                  {},
                  "cancel"},
        TextsCase{"FingerprintRetryWithNoAttempts",
                  [](const Calls& c) {
                      // Zero goes back to the plural, so a test for "more than one" would give the
                      // wrong text here.
                      return anyPanel(
                          FingerprintRetryPanel{"No match", 0, c.action("retry"), c.action("pin"), c.action("cancel")});
                  },
                  {{"fingerprint_retry_retries_remaining", "0 attempts remaining"}},
                  {},
                  {},
                  "cancel"},
        TextsCase{"FingerprintLocked",
                  [](const Calls& c) {
                      // This panel takes no retry action: the PIN and cancelling are the two ways
                      // on.
                      return anyPanel(FingerprintLockedPanel{c.action("pin"), c.action("cancel")});
                  },
                  {{"fingerprint_locked_title", "Fingerprint Sensor Locked"},
                   {"fingerprint_locked_subtitle",
                    "Fingerprint verification is blocked on this VavaViv. Use your PIN to continue."},
                   {"use_pin_button", "Use PIN Instead"}},
                  {},
                  {{"use_pin_button", "pin"}, {"fingerprint_locked_cancel_button", "cancel"}},
                  "cancel"},
        TextsCase{"WaitingWithCancel",
                  [](const Calls& c) { return anyPanel(WaitingForKeyPanel{c.action("cancel")}); },
                  {{"waiting_for_key_title", "Insert Your VavaViv"},
                   {"waiting_for_key_subtitle", "Plug in your VavaViv to continue"},
                   {"waiting_for_key_cancel_button", "Cancel"}},
                  {},
                  {{"waiting_for_key_cancel_button", "cancel"}},
                  "cancel"},
        TextsCase{"WaitingWithoutCancel",
                  [](const Calls&) { return anyPanel(WaitingForKeyPanel{std::nullopt}); },
                  {{"waiting_for_key_title", "Insert Your VavaViv"}},
                  {"waiting_for_key_cancel_button"},
                  {},
                  std::nullopt},
        TextsCase{"Processing",
                  [](const Calls&) { return anyPanel(ProcessingPanel{}); },
                  {{"processing_title", "Processing..."}, {"processing_subtitle", "Don't remove your VavaViv"}},
                  {},
                  {},
                  std::nullopt},
        TextsCase{"Touch",
                  [](const Calls& c) { return anyPanel(TouchPromptPanel{c.action("cancel")}); },
                  {{"touch_prompt_title", "Touch Your VavaViv"},
                   {"touch_prompt_subtitle", "Touch the flashing sensor on your key"},
                   {"touch_prompt_cancel_button", "Cancel"}},
                  {},
                  {{"touch_prompt_cancel_button", "cancel"}},
                  "cancel"},
        TextsCase{"RetryableError",
                  [](const Calls& c) {
                      // The final true marks the error as retryable. The dismiss button then reads
                      // "Cancel", and Escape dismisses and does not retry.
                      return anyPanel(
                          ErrorPanel{{"Timed Out", "The key did not answer.", "clock", Severity::warning, true},
                                     c.action("retry"),
                                     c.action("dismiss")});
                  },
                  {{"error_title", "Timed Out"},
                   {"error_message", "The key did not answer."},
                   {"retry_button", "Retry"},
                   {"dismiss_button", "Cancel"}},
                  {},
                  {{"retry_button", "retry"}, {"dismiss_button", "dismiss"}},
                  "dismiss"},
        TextsCase{"FinalError",
                  [](const Calls& c) {
                      // With false and no retry action, the retry button is gone and the same
                      // dismiss button reads "OK".
                      return anyPanel(
                          ErrorPanel{{"Not Allowed", "Denied.", "xmark.circle.fill", Severity::critical, false},
                                     std::nullopt,
                                     c.action("dismiss")});
                  },
                  {{"dismiss_button", "OK"}},
                  {"retry_button"},
                  {{"dismiss_button", "dismiss"}},
                  "dismiss"}),
    testkit::NamedBy<&TextsCase::name>());

// The 24 points under the subtitle keep it apart from the cancel button. Without that button they
// would be an empty strip at the bottom, so the padding must drop to 0.
TEST(WaitingForKeyPanelTest, WithoutCancelTheSubtitleEndsThePanel) {
    PanelFixture<WaitingForKeyPanel> waiting({std::nullopt});
    auto subtitle = waiting.robot().find("waiting_for_key_subtitle");
    EXPECT_EQ(subtitle->totalPadding().bottom, 0);
    // An empty callback is enough, because the button depends on whether an action is present.
    PanelFixture<WaitingForKeyPanel> cancellable({[] {}});
    EXPECT_EQ(cancellable.robot().find("waiting_for_key_subtitle")->totalPadding().bottom, 24);
}

// The two texts sit in one element that combines its children, so a screen reader speaks them
// together, joined by a comma and a space.
TEST(ProcessingPanelTest, ASpinnerAndTwoTextsAnnouncedAsOneAndNoButton) {
    PanelFixture<ProcessingPanel> panel({});
    auto root = panel.host().root();
    EXPECT_TRUE(root->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::progress; }));
    EXPECT_FALSE(root->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::button; }));
    auto combined = root->findFirst([](const ui::Node& n) { return n.accessibility.combinesChildren; });
    // ASSERT stops the test here, as the next line dereferences the node.
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->spokenLabel(), "Processing..., Don't remove your VavaViv");
}

// The touch panel, or nothing.
struct MaybeTouch {
    // Switched through panel.show, which removes the touch panel from the tree or puts it back.
    bool shown = true;
    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        return shown ? scope.view(TouchPromptPanel{[] {}}) : ui::empty();
    }
};

// The node already holds the end values of the pulse, scale 1.2 and opacity 0, and the recorded
// animation tells how it gets there. The circle is decoration and must stay hidden from
// accessibility.
TEST(TouchPromptPanelTest, TheCirclePulsesForeverWhileShownAndRestartsFromRest) {
    PanelFixture<MaybeTouch> panel({});
    auto circle = [&] {
        return panel.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::shape; });
    };
    EXPECT_DOUBLE_EQ(circle()->scale, 1.2);
    EXPECT_DOUBLE_EQ(circle()->opacity, 0);
    EXPECT_TRUE(circle()->isAccessibilityHidden());
    EXPECT_EQ(circle()->frame.size, (platform::Size{80, 80}));
    // ASSERT, because the next line reads the first record.
    ASSERT_EQ(panel.host().animationRecords().size(), 1u);
    EXPECT_EQ(panel.host().animationRecords()[0].animation, ui::Animation::easeInOut(1.5).repeatForever(true));
    // Hiding and showing again makes the circle appear a second time, which must add one record to
    // the first, making 2.
    panel.show({false});
    panel.show({true});
    EXPECT_EQ(panel.host().animationRecords().size(), 2u) << "shown again, it pulses again from its rest";
}

// --- Credential picker -----------------------------------------------------

// Runs the test on another system version and puts the one before back.
class SystemVersionScope {
public:
    // before_ is initialized ahead of the body, so it holds the old version by the time the new
    // one is set.
    explicit SystemVersionScope(std::int64_t major) : before_(platform::Application::shared()->systemVersion()) {
        platform::Application::shared()->setSystemVersion({major, 0, 0});
    }
    // Restoring in the destructor also covers a test that an ASSERT ends early. The application
    // object is shared, so a version left behind would reach later tests.
    ~SystemVersionScope() { platform::Application::shared()->setSystemVersion(before_); }

private:
    platform::OperatingSystemVersion before_;
};

// Makes distinguishable credentials: credentials(2) gives ID {1} with "user0" and "User 0", then
// ID {2} with "user1" and "User 1". IDs are a single byte, so they stay distinct up to 255 entries
// and wrap to 0 after that.
std::vector<Credential> credentials(std::size_t count) {
    std::vector<Credential> list;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back({{static_cast<std::uint8_t>(i + 1)}, "user" + std::to_string(i), "User " + std::to_string(i)});
    return list;
}

struct PickerCase {
    std::string name;
    std::size_t count;
    // Expected height of the list: 50 points a row for at most three rows, so 2 credentials give
    // 100 and 5 give 150.
    double height;
    // True from the fourth credential on, when some rows lie outside the visible height.
    bool faded;
    friend void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }
};

class CredentialPickerHeightTest : public ::testing::TestWithParam<PickerCase> {};

// Checks the height and the fade together, because three and four credentials have the same height
// and differ in the mask alone.
TEST_P(CredentialPickerHeightTest, ShowsUpToThreeRowsAndFadesOnlyWhenMoreScroll) {
    // Declared before the picker, so the panel is built and destroyed while this version is in
    // force.
    SystemVersionScope version(15);
    PanelFixture<CredentialPickerPanel> picker(
        {credentials(GetParam().count), "example.com", [](std::size_t) {}, [] {}});
    auto list = picker.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::scrollView; });
    ASSERT_TRUE(list);
    EXPECT_DOUBLE_EQ(list->contentFrame.height(), GetParam().height);
    EXPECT_EQ(list->layer<ui::GradientMask>() != nullptr, GetParam().faded);
    // Holds for every count, even for an empty list with nothing to scroll.
    EXPECT_TRUE(list->bouncesVertically);
    // The subtitle gives the full count and not the number of visible rows: five credentials read
    // "(5 available)" though three fit.
    EXPECT_EQ(picker.robot().textOf("credential_picker_subtitle"),
              "Select a passkey for example.com (" + std::to_string(GetParam().count) + " available)");
}

// Three and Four sit on either side of the limit; None makes sure that an empty list collapses to
// height 0.
INSTANTIATE_TEST_SUITE_P(Counts, CredentialPickerHeightTest,
                         ::testing::Values(PickerCase{"None", 0, 0, false}, PickerCase{"One", 1, 50, false},
                                           PickerCase{"Two", 2, 100, false}, PickerCase{"Three", 3, 150, false},
                                           PickerCase{"Four", 4, 150, true}, PickerCase{"Five", 5, 150, true}),
                         testkit::NamedBy<&PickerCase::name>());

// Five credentials overflow the list, which on version 15 brings the mask, as the table above
// shows. On 26 the same list must use the soft edges and carry no mask, so the two effects never
// stack.
TEST(CredentialPickerPanelTest, FromVersion26TheSoftEdgeReplacesTheMask) {
    SystemVersionScope version(26);
    PanelFixture<CredentialPickerPanel> picker({credentials(5), "example.com", [](std::size_t) {}, [] {}});
    auto list = picker.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::scrollView; });
    EXPECT_TRUE(list->softScrollEdges);
    EXPECT_FALSE(list->layer<ui::GradientMask>());
}

// Row 1 gets an empty display name and row 2 none at all; both must be announced by the user name
// alone, with no trailing comma. Row 0 is replaced whole and has both names.
TEST(CredentialPickerPanelTest, RowsSelectByPositionAndAreAnnouncedByNameAndDisplayName) {
    std::vector<std::size_t> chosen;
    auto list = credentials(3);
    list[1].displayName = "";
    list[2].displayName.reset();
    list[0] = {{9}, "alice", "Alice Example"};
    bool cancelled = false;
    PanelFixture<CredentialPickerPanel> picker(
        {list, "example.com", [&](std::size_t index) { chosen.push_back(index); }, [&] { cancelled = true; }});
    const auto& robot = picker.robot();
    EXPECT_EQ(robot.textOf("credential_picker_title"), "Choose a Passkey");
    EXPECT_EQ(robot.find("credential_row_0")->spokenLabel(), "alice, Alice Example");
    EXPECT_EQ(robot.find("credential_row_1")->spokenLabel(), "user1");
    EXPECT_EQ(robot.find("credential_row_2")->spokenLabel(), "user2");
    EXPECT_TRUE(robot.click("credential_row_2"));
    // A click anywhere in a row's rounded rectangle, its empty part included.
    const auto row = robot.find("credential_row_0")->frame;
    // Clicks by position, 2 points inside the right edge and at mid-height, where the row has no
    // text, so the whole row has to take the hit.
    EXPECT_TRUE(picker.host().clickAt({row.maxX() - 2, row.midY()}));
    // The callback gets positions in click order, not credential IDs: row 0 has ID {9} and still
    // reports 0.
    EXPECT_EQ(chosen, (std::vector<std::size_t>{2, 0}));
    EXPECT_TRUE(robot.pressEscape());
    EXPECT_TRUE(cancelled);
}

// --- Result panels ---------------------------------------------------------

struct SeverityCase {
    std::string name;
    Severity severity;
    platform::ColorPtr tint;
    // All the feedback expected over the panel's life; an empty list means that the severity plays
    // none.
    std::vector<ui::SensoryFeedback> cues;
    friend void PrintTo(const SeverityCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorPanelSeverityTest : public ::testing::TestWithParam<SeverityCase> {};

// Renders the panel, forces another render and lets three seconds pass. The list of cues must
// still match exactly, so a cue replayed on a redraw would show up as a second entry.
TEST_P(ErrorPanelSeverityTest, TintsItsSymbolAndPlaysItsCueOnce) {
    PanelFixture<ErrorPanel> panel(
        {{"Title", "Message", "exclamationmark.triangle.fill", GetParam().severity, false}, std::nullopt, [] {}});
    auto symbol = panel.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::image; });
    EXPECT_EQ(symbol->string, "exclamationmark.triangle.fill");
    // Colors are compared by value through colorsEqual, since the table holds pointers to them.
    EXPECT_TRUE(platform::colorsEqual(symbol->foreground->color, GetParam().tint));
    panel.host().invalidate();
    panel.time().advance(3);
    EXPECT_EQ(panel.host().playedFeedback(), GetParam().cues);
}

INSTANTIATE_TEST_SUITE_P(
    Severities, ErrorPanelSeverityTest,
    ::testing::Values(
        SeverityCase{"Critical", Severity::critical, platform::Color::systemRed(), {ui::SensoryFeedback::error}},
        SeverityCase{"Warning", Severity::warning, platform::Color::systemOrange(), {ui::SensoryFeedback::warning}},
        SeverityCase{"Info", Severity::info, platform::Color::secondaryLabel(), {}}),
    testkit::NamedBy<&SeverityCase::name>());

// Measures the gap between the content frames, from the bottom of Retry to the top of Cancel. A
// positive 16 also proves the order, as y grows downwards.
TEST(ErrorPanelTest, RetrySitsSixteenPointsAboveCancel) {
    PanelFixture<ErrorPanel> panel({{"T", "M", "clock", Severity::warning, true}, [] {}, [] {}});
    const auto retry = panel.robot().find("retry_button")->contentFrame;
    const auto dismiss = panel.robot().find("dismiss_button")->contentFrame;
    EXPECT_DOUBLE_EQ(dismiss.minY() - retry.maxY(), 16);
}

struct SuccessCase {
    std::string name;
    FidoUI::PanelModel::Operation operation;
    // True adds the sentence about removing the key. The two sign-in rows differ in this flag and
    // show the message with and without it.
    bool wasWired;
    std::string title;
    std::string message;
    friend void PrintTo(const SuccessCase& c, std::ostream* os) { *os << c.name; }
};

class SuccessPanelTest : public ::testing::TestWithParam<SuccessCase> {};

// The clock steps to 1.999, where nothing may have happened, then by 0.001 to 2, where the
// callback fires. Ten more seconds prove that it fires once and does not repeat.
TEST_P(SuccessPanelTest, ConfirmsAndDismissesItselfAfterTwoSeconds) {
    int dismissed = 0;
    PanelFixture<SuccessPanel> panel({GetParam().operation, GetParam().wasWired, [&] { ++dismissed; }});
    EXPECT_EQ(panel.robot().textOf("success_title"), GetParam().title);
    EXPECT_EQ(panel.robot().textOf("success_subtitle"), GetParam().message);
    EXPECT_EQ(panel.host().playedFeedback(), (std::vector<ui::SensoryFeedback>{ui::SensoryFeedback::success}));
    // With no button to press, the timer is what closes this panel.
    EXPECT_FALSE(panel.host().root()->findFirst([](const ui::Node& n) { return n.kind == ui::NodeKind::button; }));
    panel.time().advance(1.999);
    EXPECT_EQ(dismissed, 0);
    panel.time().advance(0.001);
    EXPECT_EQ(dismissed, 1);
    panel.time().advance(10);
    EXPECT_EQ(dismissed, 1);
}

using Operation = FidoUI::PanelModel::Operation;
// The title depends on the operation alone; the message depends on the operation and on the cable
// flag.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SuccessPanelTest,
    ::testing::Values(SuccessCase{"RegisteredOverTheCable", Operation::registration, true, "Passkey Created",
                                  "Your passkey has been registered. You can remove your VavaViv."},
                      SuccessCase{"SignedInOverTheCable", Operation::authentication, true, "Sign-in Successful",
                                  "You have been signed in. You can remove your VavaViv."},
                      SuccessCase{"SignedInOtherwise", Operation::authentication, false, "Sign-in Successful",
                                  "You have been signed in."}),
    testkit::NamedBy<&SuccessCase::name>());

// Shows the success panel or nothing, so a test can take it away while its timer is still running.
struct MaybeSuccess {
    bool shown = true;
    std::function<void()> onDismiss;
    ui::Element body(ui::Scope<ui::NoState>& scope) const {
        return shown ? scope.view(SuccessPanel{Operation::registration, true, onDismiss}) : ui::empty();
    }
};

// The panel is removed after 1 second and the clock then runs to 6, well past the 2-second mark. A
// timer that outlived its panel would raise the count.
TEST(SuccessPanelTest, ClosedWithinTwoSecondsItNeverDismisses) {
    int dismissed = 0;
    PanelFixture<MaybeSuccess> panel({true, [&] { ++dismissed; }});
    panel.time().advance(1);
    // The hidden state gets a counting callback as well, so a late dismissal is noticed whether it
    // goes through the old closure or the new one.
    panel.show({false, [&] { ++dismissed; }});
    panel.time().advance(5);
    EXPECT_EQ(dismissed, 0);
}

}  // namespace
