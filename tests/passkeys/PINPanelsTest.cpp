/*
 * Drives the PIN entry and confirmation panels through a fixture that finds nodes by identifier,
 * sends clicks and keys, and moves the clock forward by hand. Panel callbacks append strings to a
 * Calls log, so comparing it with a vector checks which action fired, how often and in what order.
 * Calling show() again gives new properties to the panel already on screen, and the tests on
 * errors and initial PINs look at what that does to the text in the field. The choice of message
 * is tested twice, as a plain function over a table and as the line the panel displays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/passkeys/panels/PINComponents.h>
#include <OrvexSDKKit/passkeys/panels/PINEntryPanel.h>

#include "PanelFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

namespace ui = platform::declarative;
using PINConfirmationPanel = FidoUI::PINConfirmationPanel;
using PINEntryPanel = FidoUI::PINEntryPanel;
using passkeystest::Calls;
using passkeystest::PanelFixture;
using PINConfig = FidoUI::PanelModel::PINConfig;

// The two spellings are canonically equivalent but differ in bytes, three here against two for the
// precomposed form, so a bytewise comparison would tell them apart.
const std::string decomposedE = "e\u0301";  // e and a combining acute accent
const std::string precomposedE = "\u00e9";

// An expected value of nullopt means that no message is due, which is different from an empty
// message.
struct MessageCase {
    std::string name;
    std::optional<std::string> error;
    std::string pin;
    std::string confirmation;
    std::optional<std::string> expected;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failures
    // instead of a dump of its bytes.
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class PINValidationMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PINValidationMessageTest, TheFirstRuleThatAppliesGivesTheMessage) {
    // The minimum is fixed at 4 for the whole table, so each row's PIN has to be read against that
    // number.
    EXPECT_EQ(FidoUI::pinValidationMessage(GetParam().error, GetParam().pin, GetParam().confirmation, 4),
              GetParam().expected);
}

// The wording is spelled out, so rewording the message fails the table. tooShort5 below takes the
// library's own wording instead and checks just that the length rule was the one that applied.
const std::string tooShort = "PIN must be at least 4 characters";
std::string tooShort5() { return FidoUI::pinMinimumLengthMessage(5); }

// The rows fix the order of the rules: a given error first, then the minimum length, then the
// comparison. An empty PIN skips the length rule, so "" with "1" is a mismatch while "" with ""
// gives nothing. The three emoji take 12 bytes in UTF-8 and 6 units in UTF-16, so counting either
// of those would wrongly satisfy the minimum of 4. The last row compares equal although its two
// strings are 5 and 6 bytes long.
INSTANTIATE_TEST_SUITE_P(
    Rules, PINValidationMessageTest,
    ::testing::Values(
        MessageCase{"EmptyFormHasNone", std::nullopt, "", "", std::nullopt},
        MessageCase{"ShortPINNamesTheMinimum", std::nullopt, "12", "", tooShort},
        MessageCase{"TheMinimumComesBeforeTheComparison", std::nullopt, "12", "1234", tooShort},
        MessageCase{"AStartedRepetitionAlreadyMismatches", std::nullopt, "1234", "12", "PINs don't match"},
        MessageCase{"AnEmptyPINWithARepetitionMismatches", std::nullopt, "", "1", "PINs don't match"},
        MessageCase{"EqualAndLongEnoughHasNone", std::nullopt, "1234", "1234", std::nullopt},
        MessageCase{"TheCeremonysErrorWins", "Wrong PIN", "12", "34", "Wrong PIN"},
        MessageCase{"ThreeEmojiAreThreeCharacters", std::nullopt, "\U0001F511\U0001F512\U0001F513", "", tooShort},
        MessageCase{"CompositionDoesNotMatter", std::nullopt, "caf" + precomposedE, "caf" + decomposedE, std::nullopt}),
    testkit::NamedBy<&MessageCase::name>());

TEST(PINLengthTest, CountsUserPerceivedCharacters) {
    // Three emoji held together by two zero-width joiners: five code points that read as one
    // character. Written twice in a row they count as 2, which is still below the minimum of 3
    // used further down.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // "abc" and the decomposed letter are five code points but four characters, so a minimum of 5
    // fails and the next line's minimum of 4 passes. The confirmation is empty in these calls and
    // is not compared.
    EXPECT_EQ(FidoUI::pinValidationMessage(std::nullopt, "abc" + decomposedE, "", 5), tooShort5());
    EXPECT_EQ(FidoUI::pinValidationMessage(std::nullopt, "abc" + decomposedE, "", 4), std::nullopt);
    EXPECT_EQ(FidoUI::pinValidationMessage(std::nullopt, family + family, "", 3), "PIN must be at least 3 characters")
        << "a family emoji is one character";
}

// --- The PIN entry panel ---------------------------------------------------

class PINEntryPanelTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the log starts empty every time.
    Calls calls;
    // Submitting logs "submit:" followed by the PIN, and cancelling logs "cancel". Panels built
    // later in the same test write to the same log, so it spans calls to show().
    PINEntryPanel panel(PINConfig config, bool loading = false) {
        return {std::move(config), loading, calls.withText("submit"), calls.action("cancel")};
    }
};

TEST_F(PINEntryPanelTest, ShowsItsTextsAndTakesTheFocusOnScreen) {
    PanelFixture<PINEntryPanel> entry(panel({}));
    const auto& robot = entry.robot();
    EXPECT_EQ(robot.textOf("pin_title"), "Enter VavaViv PIN");
    EXPECT_EQ(robot.textOf("pin_subtitle"), "Enter the PIN for your VavaViv");
    EXPECT_EQ(robot.textOf("continue_button"), "Continue");
    EXPECT_EQ(robot.textOf("cancel_button"), "Cancel");
    EXPECT_EQ(robot.field("pin_input_field")->kind, ui::NodeKind::secureField);
    EXPECT_EQ(robot.field("pin_input_field")->string, "PIN");
    // Nothing was clicked before this, so the panel itself must have asked for the focus.
    EXPECT_TRUE(robot.isFocused("pin_input_field"));
    EXPECT_FALSE(robot.button("continue_button")->isEnabled());
    // An empty field is too short to submit, yet it brings up no length hint; the hint waits for
    // the first character.
    for (const char* line : {"pin_error_message", "pin_retries_remaining", "pin_min_length_message"})
        EXPECT_FALSE(robot.exists(line)) << line;
}

// Four characters is the minimum when the config sets none, so "2468" is just long enough. The
// click comes without any typing, which shows that the prefilled text alone enables the button and
// is what gets submitted.
TEST_F(PINEntryPanelTest, APrefilledPINOfTheMinimumLengthCanBeSubmittedAtOnce) {
    PINConfig config;
    config.initialPIN = "2468";
    PanelFixture<PINEntryPanel> entry(panel(config));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "2468");
    EXPECT_TRUE(entry.robot().button("continue_button")->isEnabled());
    EXPECT_TRUE(entry.robot().isFocused("pin_input_field"));
    EXPECT_TRUE(entry.robot().click("continue_button"));
    EXPECT_EQ(*calls, (std::vector<std::string>{"submit:2468"}));
}

// Without an identifier no line is expected, and the text member is then not looked at.
struct MessageLineCase {
    std::string name;
    PINConfig config;
    std::string typed;
    std::optional<std::string> identifier;
    std::string text;
    friend void PrintTo(const MessageLineCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes in through WithParamInterface because TestWithParam would add a second
// ::testing::Test base next to the one from PINEntryPanelTest.
class PINEntryMessageLineTest : public PINEntryPanelTest, public ::testing::WithParamInterface<MessageLineCase> {};

TEST_P(PINEntryMessageLineTest, AtMostOneLineByTheFirstRuleThatApplies) {
    PanelFixture<PINEntryPanel> entry(panel(GetParam().config));
    entry.robot().type(GetParam().typed);
    // Counting catches what the comparisons in the loop cannot: a line that is expected but absent
    // would otherwise pass, since the loop skips it.
    int lines = 0;
    for (const char* line : {"pin_error_message", "pin_retries_remaining", "pin_min_length_message"}) {
        if (!entry.robot().exists(line)) continue;
        ++lines;
        EXPECT_EQ(std::optional<std::string>(line), GetParam().identifier);
        EXPECT_EQ(entry.robot().textOf(line), GetParam().text);
    }
    EXPECT_EQ(lines, GetParam().identifier ? 1 : 0);
}

PINConfig withRetries(std::int64_t retries) {
    PINConfig config;
    config.retries = retries;
    return config;
}
// The retry count is passed separately so that a row can set both values and show which one wins.
PINConfig withError(std::string error, std::optional<std::int64_t> retries) {
    PINConfig config;
    config.errorMessage = std::move(error);
    config.retries = retries;
    return config;
}

// An error comes before the retries, and the retries before the length hint. With 3 retries and
// "1" typed, the hint would apply but gives way, and with an error and 2 retries just the error is
// shown. A count of 1 takes the singular "attempt".
INSTANTIATE_TEST_SUITE_P(Lines, PINEntryMessageLineTest,
                         ::testing::Values(MessageLineCase{"NothingTypedNoLine", {}, "", std::nullopt, ""},
                                           MessageLineCase{"TooShortNamesTheMinimum",
                                                           {},
                                                           "12",
                                                           "pin_min_length_message",
                                                           "PIN must be at least 4 characters"},
                                           MessageLineCase{"LongEnoughNoLine", {}, "1234", std::nullopt, ""},
                                           MessageLineCase{"RetriesHideTheLengthHint", withRetries(3), "1",
                                                           "pin_retries_remaining", "3 attempts remaining"},
                                           MessageLineCase{"OneAttemptLeft", withRetries(1), "",
                                                           "pin_retries_remaining", "1 attempt remaining"},
                                           MessageLineCase{"TheErrorHidesTheRetries", withError("Incorrect PIN.", 2),
                                                           "", "pin_error_message", "Incorrect PIN."}),
                         testkit::NamedBy<&MessageLineCase::name>());

TEST_F(PINEntryPanelTest, ReturnSubmitsOnlyFromTheMinimumLengthAndPassesTheTextAsTyped) {
    PanelFixture<PINEntryPanel> entry(panel({}));
    // Spaces count and are not trimmed: " 12" has three characters, one short of the minimum. The
    // field still consumes Return, but nothing is logged.
    entry.robot().type(" 12");
    EXPECT_TRUE(entry.robot().pressReturn()) << "the field takes Return";
    EXPECT_TRUE(calls->empty());
    EXPECT_FALSE(entry.robot().button("continue_button")->isEnabled());
    // The second space makes four characters, so the hint goes and the button is enabled. The PIN
    // must reach the callback with both spaces, as "submit: 12 ", because trimming it would submit
    // a different PIN.
    entry.robot().type(" ");
    EXPECT_FALSE(entry.robot().exists("pin_min_length_message"));
    EXPECT_TRUE(entry.robot().button("continue_button")->isEnabled());
    entry.robot().pressReturn();
    entry.robot().pressEscape();
    EXPECT_EQ(*calls, (std::vector<std::string>{"submit: 12 ", "cancel"}));
}

TEST_F(PINEntryPanelTest, TheToggleShowsThePINInClearAndKeepsTextAndFocus) {
    PanelFixture<PINEntryPanel> entry(panel({}));
    entry.robot().type("1357");
    // The nodes are looked up again after the click, since the label, the symbol and the kind of
    // the field change with the new state.
    auto toggle = entry.robot().find("pin_visibility_toggle");
    EXPECT_EQ(toggle->spokenLabel(), "Show PIN");
    EXPECT_EQ(toggle->children[0]->string, "eye.slash");
    EXPECT_TRUE(entry.robot().click("pin_visibility_toggle"));
    // Masked and clear input are different kinds of node, so text and focus have to be carried
    // from one to the other. The clock runs before the focus is checked.
    entry.time().run();
    auto field = entry.robot().field("pin_input_field");
    EXPECT_EQ(field->kind, ui::NodeKind::textField);
    EXPECT_EQ(field->text(), "1357");
    EXPECT_TRUE(entry.robot().isFocused("pin_input_field"));
    EXPECT_EQ(entry.robot().find("pin_visibility_toggle")->spokenLabel(), "Hide PIN");
    EXPECT_EQ(entry.robot().find("pin_visibility_toggle")->children[0]->string, "eye");
}

TEST_F(PINEntryPanelTest, ARejectedPINShakesClearsMasksAndRefocusesOncePerNewError) {
    PanelFixture<PINEntryPanel> entry(panel({}));
    // The PIN is put in clear first; otherwise the later check for a secure field would pass
    // without the rejection having masked anything.
    entry.robot().click("pin_visibility_toggle");
    entry.robot().type("9999");
    // Brings the tree up to date with the typed text before the error arrives, so that there is
    // something to clear.
    entry.robot().host().update();
    entry.show(panel(withError("Incorrect PIN. 2 attempts remaining", 2)));
    auto field = entry.robot().field("pin_input_field");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->kind, ui::NodeKind::secureField);
    EXPECT_TRUE(entry.robot().isFocused("pin_input_field"));
    EXPECT_EQ(entry.robot().textOf("pin_error_message"), "Incorrect PIN. 2 attempts remaining");
    // Looks while the shake is under way. The sign depends on the phase of the swing, so the size
    // of the offset is checked and not its direction.
    entry.time().advance(0.1);
    EXPECT_GT(std::abs(entry.robot().find("pin_input_field")->geometryEffect->offset().x), 1) << "shaking";
    entry.time().advance(0.5);
    // The records add up over the life of the host, so 1 here and 2 at the end mean one shake for
    // each new error text.
    EXPECT_EQ(entry.host().animationRecords().size(), 1u);

    // The same text again keeps the typing; another text shakes again.
    entry.robot().type("12");
    // The reaction is tied to a change of the error text. Two rejections with identical wording
    // therefore look like one, and the typed "12" stays.
    entry.show(panel(withError("Incorrect PIN. 2 attempts remaining", 2)));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "12");
    EXPECT_EQ(entry.host().animationRecords().size(), 1u);
    entry.show(panel(withError("Incorrect PIN. 1 attempt remaining", 1)));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "");
    EXPECT_EQ(entry.host().animationRecords().size(), 2u);
    entry.time().advance(0.5);
}

// The error is there from the start, so there is no change to react to: the shake belongs to an
// error that arrives while the panel is on screen.
TEST_F(PINEntryPanelTest, APanelShownWithAnErrorStartsEmptyAndFocusedWithoutShaking) {
    PanelFixture<PINEntryPanel> entry(panel(withError("Incorrect PIN.", 2)));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "");
    EXPECT_TRUE(entry.robot().isFocused("pin_input_field"));
    EXPECT_TRUE(entry.host().animationRecords().empty());
}

TEST_F(PINEntryPanelTest, AChangedInitialPINReplacesTheTyping) {
    PINConfig config;
    config.initialPIN = "1111";
    PanelFixture<PINEntryPanel> entry(panel(config));
    config.initialPIN = "2222";
    entry.show(panel(config));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "2222");
    // Going from a value to none is a change as well, and it empties the field instead of leaving
    // "2222" in it.
    config.initialPIN.reset();
    entry.show(panel(config));
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "");
}

TEST_F(PINEntryPanelTest, WhileLoadingTheInputIsLockedContinueIsBusyAndCancelWorks) {
    PINConfig config;
    config.initialPIN = "1234";
    PanelFixture<PINEntryPanel> entry(panel(config, true));
    // The typed digit must be dropped and not queued: the text stays "1234" and does not become
    // "12345".
    entry.robot().type("5");
    EXPECT_EQ(entry.robot().field("pin_input_field")->text(), "1234");
    EXPECT_FALSE(entry.robot().click("pin_visibility_toggle"));
    EXPECT_FALSE(entry.robot().click("continue_button")) << "busy: clicks are ignored";
    // The spinner is searched for inside the button's own subtree, so one elsewhere in the panel
    // would not satisfy this.
    EXPECT_TRUE(entry.robot().button("continue_button")->findFirst([](const ui::Node& n) {
        return n.kind == ui::NodeKind::progress;
    }));
    EXPECT_TRUE(entry.robot().click("cancel_button"));
    EXPECT_EQ(*calls, (std::vector<std::string>{"cancel"}));
}

TEST_F(PINEntryPanelTest, ThePINReachesNoLabelAndNoOutline) {
    PanelFixture<PINEntryPanel> entry(panel({}));
    entry.robot().type("8642");
    // The second pass repeats the checks with the PIN in clear, when the field is an ordinary text
    // field and its content could more easily reach a label.
    for (bool clear : {false, true}) {
        if (clear) entry.robot().click("pin_visibility_toggle");
        entry.host().root()->forEach([](ui::Node& node) {
            EXPECT_EQ(node.spokenLabel().find("8642"), std::string::npos);
            if (node.accessibility.label) {
                EXPECT_EQ(node.accessibility.label->find("8642"), std::string::npos);
            }
        });
        // The outline is a text form of the tree, so it must leave out the field's content in both
        // modes.
        EXPECT_EQ(entry.robot().outline().find("8642"), std::string::npos);
    }
}

// --- The confirmation panel ------------------------------------------------

class PINConfirmationPanelTest : public ::testing::Test {
protected:
    Calls calls;
    PINConfirmationPanel confirmation() {
        return {"PIN Changed",          "Your VavaViv PIN has been changed.", "pin_changed_title",
                "pin_changed_subtitle", "pin_changed_continue_button",        calls.action("continue")};
    }
};

TEST_F(PINConfirmationPanelTest, ContinuesByItselfTwoSecondsAfterItCameOnScreenWithOneSuccessCue) {
    PanelFixture<PINConfirmationPanel> panel(confirmation());
    EXPECT_EQ(panel.robot().textOf("pin_changed_title"), "PIN Changed");
    EXPECT_EQ(panel.robot().textOf("pin_changed_subtitle"), "Your VavaViv PIN has been changed.");
    EXPECT_EQ(panel.robot().textOf("pin_changed_continue_button"), "Continue");
    EXPECT_EQ(panel.host().playedFeedback(), (std::vector<ui::SensoryFeedback>{ui::SensoryFeedback::success}));
    // The two steps bracket the deadline: nothing at 1.99 s, one call at 2.00 s. The further 5 s
    // show that the timer does not repeat.
    panel.time().advance(1.99);
    EXPECT_TRUE(calls->empty());
    panel.time().advance(0.01);
    EXPECT_EQ(*calls, (std::vector<std::string>{"continue"}));
    panel.time().advance(5);
    EXPECT_EQ(calls->size(), 1u);
    EXPECT_EQ(panel.host().playedFeedback().size(), 1u);
}

TEST_F(PINConfirmationPanelTest, ContinueAnswersAtOnceAndTheTimerStillRuns) {
    PanelFixture<PINConfirmationPanel> panel(confirmation());
    panel.time().advance(0.5);
    EXPECT_TRUE(panel.robot().pressReturn());
    // 0.5 s and 1.5 s reach the two-second mark. Return does not cancel the timer, so the callback
    // runs twice and whoever supplies it has to cope with a second call.
    panel.time().advance(1.5);
    EXPECT_EQ(*calls, (std::vector<std::string>{"continue", "continue"}));
}

// Shows the confirmation, or nothing, as the flag says.
struct MaybeConfirmation {
    bool shown = true;
    PINConfirmationPanel panel;
    // Returning an empty element takes the panel out of the tree while the same host stays alive,
    // which is how the test removes it from the screen.
    ui::Element body(ui::Scope<ui::NoState>& scope) const { return shown ? scope.view(panel) : ui::empty(); }
};

TEST_F(PINConfirmationPanelTest, APanelTakenOffScreenEarlyNeverContinues) {
    PanelFixture<MaybeConfirmation> panel({true, confirmation()});
    // Stops half a second before the timer is due. The 5 s after the removal run well past that
    // point, so a timer that outlived its panel would show up in the log.
    panel.time().advance(1.5);
    panel.show({false, confirmation()});
    panel.time().advance(5);
    EXPECT_TRUE(calls->empty());
}

}  // namespace
