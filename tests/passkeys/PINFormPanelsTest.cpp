/*
 * Tests the create and change PIN forms by typing, pressing keys and clicking through a robot,
 * then reading the labels, the focus and a log of callbacks. Parameterized tables pair what is
 * typed with the message and the state of the submit button. Separate tests cover the focus path,
 * the reaction to a new error, and the locked state while loading. Showing a second form on the
 * same panel fixture stands for the owner updating it, which is how a change of error is told from
 * a first display. One test reads raw memory to check that PINs are wiped.
 */
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/passkeys/panels/PINFormPanels.h>

#include "PanelFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

namespace ui = platform::declarative;
using CreatePINPanel = FidoUI::CreatePINPanel;
using ChangePINPanel = FidoUI::ChangePINPanel;
using passkeystest::Calls;
using passkeystest::PanelFixture;

// The same visible word in two encodings: "e" followed by the combining accent U+0301, and the
// single character U+00E9. Their bytes differ, so a plain string comparison would call them
// different PINs.
const std::string decomposed = "cafe\u0301";
const std::string precomposed = "caf\u00e9";

// --- Create PIN ------------------------------------------------------------

struct CreateCase {
    std::string name;
    std::optional<std::string> error;
    std::string newPin;
    std::string repeatPin;
    // nullopt means that the message line is not in the view at all, which is not the same as an
    // empty line.
    std::optional<std::string> message;
    // Applies to both ways of submitting: the button's state, and whether Return in the last field
    // calls submit.
    bool enabled;
    friend void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }
};

class CreatePINPanelFormTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreatePINPanelFormTest, MessageAndSubmitFollowTheEntries) {
    Calls calls;
    PanelFixture<CreatePINPanel> panel(
        {{4, GetParam().error}, false, calls.withText("submit"), calls.action("cancel")});
    const auto& robot = panel.robot();
    // Typing goes to the focused field, and a fresh form starts in New PIN, so no focus call is
    // needed first.
    robot.type(GetParam().newPin);
    robot.focus("repeat_pin_input");
    robot.type(GetParam().repeatPin);
    auto line = robot.host().root()->findIdentifier("create_pin_validation_message");
    EXPECT_EQ(line ? std::optional<std::string>(line->string) : std::nullopt, GetParam().message);
    if (line) {
        // A message about the entries uses another kind of foreground than a plain color, so the
        // kind alone tells it from the owner's error.
        const bool red = line->foreground->kind == ui::Foreground::Kind::color;
        EXPECT_EQ(red, GetParam().error.has_value()) << "only the ceremony's error is red";
    }
    EXPECT_EQ(robot.button("create_pin_button")->isEnabled(), GetParam().enabled);
    robot.pressReturn();
    // The logged text is the new PIN exactly as typed. With " 1234" the leading space is kept, and
    // of the two spellings of the accented word it is the New PIN field's that is submitted.
    EXPECT_EQ(*calls, GetParam().enabled ? std::vector<std::string>{"submit:" + GetParam().newPin}
                                         : std::vector<std::string>{});
    EXPECT_TRUE(robot.isFocused("repeat_pin_input")) << "Return in the repeat field never moves the focus";
}

// The 4 comes from the minimum length in the form's configuration, which the tests here set to 4.
const std::string tooShort = "PIN must be at least 4 characters";

// Length is judged before the repetition: "12" typed twice is still too short. An empty repeat
// field gives no message but keeps the button off, so nobody is told of a mismatch before typing.
// The accented word passes the minimum of 4 and matches its other encoding. The owner's error
// replaces the form's own message but does not block submitting.
INSTANTIATE_TEST_SUITE_P(
    Entries, CreatePINPanelFormTest,
    ::testing::Values(CreateCase{"EmptyForm", std::nullopt, "", "", std::nullopt, false},
                      CreateCase{"ShortNewPIN", std::nullopt, "12", "", tooShort, false},
                      CreateCase{"RepeatStillEmpty", std::nullopt, "1234", "", std::nullopt, false},
                      CreateCase{"RepeatDiffers", std::nullopt, "1234", "1243", "PINs don't match", false},
                      CreateCase{"ShortButRepeated", std::nullopt, "12", "12", tooShort, false},
                      CreateCase{"EqualAndLongEnough", std::nullopt, " 1234", " 1234", std::nullopt, true},
                      CreateCase{"ComposedDifferentlyMatches", std::nullopt, precomposed, decomposed, std::nullopt,
                                 true},
                      CreateCase{"TheOwnersErrorShowsWhateverIsTyped", "PIN rejected by the key", "1234", "1234",
                                 "PIN rejected by the key", true}),
    testkit::NamedBy<&CreateCase::name>());

class CreatePINPanelTest : public ::testing::Test {
protected:
    Calls calls;
    // Callbacks write to the fixture's call log, so forms built one after the other in a test
    // share one record.
    CreatePINPanel form(std::optional<std::string> error = std::nullopt, bool loading = false) {
        return {{4, std::move(error)}, loading, calls.withText("submit"), calls.action("cancel")};
    }
};

TEST_F(CreatePINPanelTest, TextsIdentifiersAndTheFocusPath) {
    PanelFixture<CreatePINPanel> panel(form());
    const auto& robot = panel.robot();
    EXPECT_EQ(robot.textOf("create_pin_title"), "Set Up VavaViv PIN");
    EXPECT_EQ(robot.textOf("create_pin_subtitle"), "Your VavaViv requires a PIN to continue. Create one now.");
    EXPECT_EQ(robot.textOf("create_pin_button"), "Create PIN");
    EXPECT_EQ(robot.textOf("cancel_button"), "Cancel");
    EXPECT_EQ(robot.field("new_pin_input")->string, "New PIN");
    EXPECT_EQ(robot.field("repeat_pin_input")->string, "Repeat PIN");
    EXPECT_TRUE(robot.exists("new_pin_visibility_toggle"));
    EXPECT_TRUE(robot.exists("repeat_pin_visibility_toggle"));
    EXPECT_TRUE(robot.isFocused("new_pin_input"));
    robot.type("1234");
    // Both fields have to be filled before submitting makes sense, so Return in the first one only
    // moves the focus.
    robot.pressReturn();
    EXPECT_TRUE(robot.isFocused("repeat_pin_input")) << "Return in New PIN moves on";
    robot.type("1234");
    EXPECT_TRUE(calls->empty()) << "moving on submits nothing";
    robot.pressEscape();
    EXPECT_EQ(*calls, (std::vector<std::string>{"cancel"}));
}

TEST_F(CreatePINPanelTest, ANewErrorClearsBothEntriesAndFocusesNewPINTheSameOneDoesNot) {
    PanelFixture<CreatePINPanel> panel(form("First"));
    panel.robot().type("1234");
    panel.robot().focus("repeat_pin_input");
    panel.robot().type("1234");
    // The same error again leaves the entries alone, so an owner may refresh the form without
    // destroying what the user has typed. Only a change in the error's value resets it.
    panel.show(form("First"));
    EXPECT_EQ(panel.robot().field("new_pin_input")->text(), "1234");
    panel.show(form("Second"));
    EXPECT_EQ(panel.robot().field("new_pin_input")->text(), "");
    EXPECT_EQ(panel.robot().field("repeat_pin_input")->text(), "");
    EXPECT_TRUE(panel.robot().isFocused("new_pin_input"));
    panel.robot().type("77");
    // From "Second" to no error. The "77" typed before it shows that the entries are cleared here
    // as well.
    panel.show(form());
    EXPECT_EQ(panel.robot().field("new_pin_input")->text(), "") << "an error going away is a change too";
}

TEST_F(CreatePINPanelTest, WhileLoadingTheRowsAreLockedAndCancelStillWorks) {
    PanelFixture<CreatePINPanel> panel(form(std::nullopt, true));
    // The key press is swallowed: the field stays empty, so the PIN being processed can't change
    // under the owner.
    panel.robot().type("1");
    EXPECT_EQ(panel.robot().field("new_pin_input")->text(), "");
    // click() reports whether the control reacted, so a locked toggle gives false.
    EXPECT_FALSE(panel.robot().click("repeat_pin_visibility_toggle"));
    EXPECT_TRUE(panel.robot().click("cancel_button"));
    EXPECT_EQ(*calls, (std::vector<std::string>{"cancel"}));
}

// What a form's state leaves in its storage when it goes away. Short PINs
// live inside the texts themselves, so the storage is all there is to look at.
template <class State>
std::string leftBehind(void (*fill)(State&)) {
    // Raw bytes with the alignment of State. They outlive the object built in them, which is what
    // allows looking at them after its destructor has run.
    alignas(State) unsigned char storage[sizeof(State)];
    auto* state = new (storage) State;
    fill(*state);
    // The destructor is called by hand because placement new has no matching delete, and ending
    // the object without freeing its storage is the whole point.
    state->~State();
    // The size is passed explicitly, since the bytes contain zeros that would otherwise end the
    // string early.
    return std::string(reinterpret_cast<const char*>(storage), sizeof storage);
}

TEST_F(CreatePINPanelTest, GoingAwayWipesTheNewPINAndItsRepetition) {
    // Both values hold "z7xv" from their second character on, so one search covers the two fields.
    // If they were merely emptied, "qz7xv1" would leave "z7xv1" behind its zeroed first byte and
    // be found.
    const auto left = leftBehind<CreatePINPanel::State>([](CreatePINPanel::State& state) {
        state.newPin = "qz7xv1";
        state.repeatPin = "qz7xv2";
    });
    // Emptying a text only clears its first character.
    EXPECT_EQ(left.find("z7xv"), std::string::npos);
}

// --- Change PIN ------------------------------------------------------------

struct ChangeCase {
    // One filling of the three fields, with the message and the submit state that must follow.
    std::string name;
    std::string current;
    std::string newPin;
    std::string repeatPin;
    std::optional<std::string> message;
    bool enabled;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ChangePINPanelFormTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangePINPanelFormTest, MessageAndSubmitFollowTheEntries) {
    Calls calls;
    // Both arguments are logged as "current->new", so swapped or mixed up fields would show in the
    // comparison.
    PanelFixture<ChangePINPanel> panel(
        {{4, std::nullopt},
         false,
         [log = calls.log](std::string current, std::string next) { log->push_back(current + "->" + next); },
         calls.action("cancel")});
    const auto& robot = panel.robot();
    robot.type(GetParam().current);
    robot.focus("new_pin_input");
    robot.type(GetParam().newPin);
    robot.focus("repeat_pin_input");
    robot.type(GetParam().repeatPin);
    auto line = robot.host().root()->findIdentifier("change_pin_validation_message");
    EXPECT_EQ(line ? std::optional<std::string>(line->string) : std::nullopt, GetParam().message);
    EXPECT_EQ(robot.button("change_pin_button")->isEnabled(), GetParam().enabled);
    // The focus is in the last field at this point, the only one from which Return may submit.
    robot.pressReturn();
    EXPECT_EQ(*calls, GetParam().enabled ? std::vector<std::string>{GetParam().current + "->" + GetParam().newPin}
                                         : std::vector<std::string>{});
}

// The current PIN needs just one character, as the minimum length applies to the new one. Without
// it the button stays off but no message explains why. Reusing the current PIN as the new one is
// not refused by the form. The message and match rules are otherwise those of the create form.
INSTANTIATE_TEST_SUITE_P(
    Entries, ChangePINPanelFormTest,
    ::testing::Values(ChangeCase{"EmptyForm", "", "", "", std::nullopt, false},
                      ChangeCase{"NoCurrentPINNoMessageButNoSubmit", "", "1234", "1234", std::nullopt, false},
                      ChangeCase{"OneCharacterCurrentPINIsEnough", "1", "1234", "1234", std::nullopt, true},
                      ChangeCase{"ShortNewPIN", "1111", "12", "", "PIN must be at least 4 characters", false},
                      ChangeCase{"RepeatDiffers", "1111", "1234", "4321", "PINs don't match", false},
                      ChangeCase{"TheSamePINAgainIsTheKeysBusiness", "1234", "1234", "1234", std::nullopt, true},
                      ChangeCase{"ComposedDifferentlyMatches", "1111", precomposed, decomposed, std::nullopt, true}),
    testkit::NamedBy<&ChangeCase::name>());

class ChangePINPanelTest : public ::testing::Test {
protected:
    Calls calls;
    // The callback keeps its own copy of the log pointer, so its entries land in the same log as
    // those of the cancel action.
    ChangePINPanel form(std::optional<std::string> error = std::nullopt, bool loading = false) {
        return {{4, std::move(error)},
                loading,
                [log = calls.log](std::string current, std::string next) { log->push_back(current + "->" + next); },
                calls.action("cancel")};
    }
};

// Where Return in each field of a complete form leads.
TEST_F(ChangePINPanelTest, ReturnMovesThroughTheFieldsAndSubmitsOnlyFromTheLast) {
    PanelFixture<ChangePINPanel> panel(form());
    const auto& robot = panel.robot();
    EXPECT_EQ(robot.textOf("change_pin_title"), "Change VavaViv PIN");
    EXPECT_EQ(robot.textOf("change_pin_subtitle"), "For security reasons, your PIN must be changed before continuing.");
    EXPECT_EQ(robot.textOf("change_pin_button"), "Change PIN");
    EXPECT_EQ(robot.field("current_pin_input")->string, "Current PIN");
    EXPECT_EQ(robot.field("new_pin_input")->string, "New PIN");
    EXPECT_EQ(robot.field("repeat_pin_input")->string, "Repeat New PIN");
    EXPECT_TRUE(robot.exists("current_pin_visibility_toggle"));
    EXPECT_TRUE(robot.exists("repeat_new_pin_visibility_toggle"));
    EXPECT_TRUE(robot.isFocused("current_pin_input"));
    robot.type("1111");
    robot.focus("new_pin_input");
    robot.type("2222");
    robot.focus("repeat_pin_input");
    robot.type("2222");

    // Goes back to the first field with all three filled in. The form could be submitted now, so a
    // Return that only moves the focus shows that the field decides, not the state of the form.
    robot.focus("current_pin_input");
    robot.pressReturn();
    EXPECT_TRUE(robot.isFocused("new_pin_input"));
    robot.pressReturn();
    EXPECT_TRUE(robot.isFocused("repeat_pin_input"));
    EXPECT_TRUE(calls->empty()) << "the first two fields never submit";
    robot.pressReturn();
    robot.pressEscape();
    // One submission for three presses of Return, followed by the cancel from Escape.
    EXPECT_EQ(*calls, (std::vector<std::string>{"1111->2222", "cancel"}));
}

TEST_F(ChangePINPanelTest, ANewErrorClearsAllThreeAndFocusesTheCurrentPIN) {
    PanelFixture<ChangePINPanel> panel(form());
    panel.robot().type("1111");
    panel.robot().focus("new_pin_input");
    panel.robot().type("2222");
    // Going from no error to an error is a change, so the first rejection already clears the
    // entries. The focus moves from New PIN back to the current one.
    panel.show(form("Wrong current PIN"));
    EXPECT_EQ(panel.robot().field("current_pin_input")->text(), "");
    EXPECT_EQ(panel.robot().field("new_pin_input")->text(), "");
    EXPECT_TRUE(panel.robot().isFocused("current_pin_input"));
    EXPECT_EQ(panel.robot().textOf("change_pin_validation_message"), "Wrong current PIN");
}

TEST_F(ChangePINPanelTest, WhileLoadingTheRowsAreLockedAndCancelStillWorks) {
    PanelFixture<ChangePINPanel> panel(form(std::nullopt, true));
    panel.robot().type("1");
    EXPECT_EQ(panel.robot().field("current_pin_input")->text(), "");
    EXPECT_FALSE(panel.robot().click("current_pin_visibility_toggle"));
    // Escape takes the same path as the cancel button and stays available while loading, so the
    // user is never stuck behind a busy form.
    EXPECT_TRUE(panel.robot().pressEscape());
    EXPECT_EQ(*calls, (std::vector<std::string>{"cancel"}));
}

}  // namespace
