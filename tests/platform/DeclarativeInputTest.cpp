/*
 * Checks where key presses, typed text and clicks end up in a declarative form. The form's buttons
 * and its submitting field each add a word to a shared log, so a test compares the log to see
 * which action ran and in what order. A table of cases sends one key each to a fresh host, while
 * the fixture tests play longer sequences through a robot. The last test sends its keys through a
 * window and a hosting view instead of straight to the host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/declarative/Element.h>
#include <OrvexSDKKit/platform/declarative/HostingView.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ViewRobot.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace {

namespace ui = platform::declarative;
using Log = std::shared_ptr<std::vector<std::string>>;

// A small form: a field that submits, a field that does not, a default and
// a cancel button; flags switch the parts off.
struct Form {
    enum class Field { submitting, plain };
    struct State {
        std::string submitting;
        std::string plain;
        // Empty while neither field has the focus. Both fields link to this one value, so giving
        // one the focus takes it from the other.
        std::optional<Field> focus;
    };
    // Must be set before an action runs, since the actions dereference it. It comes first so that
    // Form{log} and Form{log, false} work as aggregates; moving a member changes what those calls
    // mean.
    Log log;
    bool defaultEnabled = true;
    bool fieldsDisabled = false;
    bool defaultHitTesting = true;

    ui::Element body(ui::Scope<State>& scope) const {
        auto handle = scope.handle();
        auto focus = scope.binding(&State::focus);
        // Each action gets its own copies of the log pointer and the word, so it can run long
        // after body has returned.
        auto entry = [log = log](std::string what) { return [log, what] { log->push_back(what); }; };
        // Only the secure field has an onSubmit. That one difference decides whether Return ends
        // in the field or goes on to the default button.
        return ui::vstack(ui::HorizontalAlignment::center, 0,
                          {ui::secureField("Secret", scope.binding(&State::submitting))
                               .focused(ui::focusLink(focus, Field::submitting))
                               .onSubmit(entry("submitted"))
                               .accessibilityIdentifier("submitting")
                               .disabled(fieldsDisabled),
                           ui::textField("Plain", scope.binding(&State::plain))
                               .focused(ui::focusLink(focus, Field::plain))
                               .accessibilityIdentifier("plain")
                               .disabled(fieldsDisabled),
                           ui::button(ui::text("OK"), entry("default"))
                               .keyboardShortcut(ui::KeyboardShortcut::defaultAction)
                               .disabled(!defaultEnabled)
                               .allowsHitTesting(defaultHitTesting)
                               .accessibilityIdentifier("ok"),
                           ui::button(ui::text("Cancel"), entry("cancel"), ui::ButtonRole::cancel)
                               .keyboardShortcut(ui::KeyboardShortcut::cancelAction)
                               .accessibilityIdentifier("cancel")});
    }
};

struct KeyCase {
    std::string name;
    std::optional<std::string> focused;  // identifier of the field given the focus
    std::string key;
    Form form;
    std::vector<std::string> expected;
    // What key() should return: false means nothing in the form used the key, and those cases also
    // expect an empty log.
    bool taken = true;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class DeclarativeKeyRoutingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DeclarativeKeyRoutingTest, KeysReachWhatTheFocusAndTheShortcutsSay) {
    testkit::VirtualTime time;
    auto log = std::make_shared<std::vector<std::string>>();
    // The parameter is const and its form has no log, so the test fills in a copy. This must come
    // before create, which is handed the form.
    Form form = GetParam().form;
    form.log = log;
    auto host = ui::ViewHost::create(form);
    testkit::ViewRobot robot(host);
    if (GetParam().focused) robot.focus(*GetParam().focused);
    EXPECT_EQ(host->key(GetParam().key), GetParam().taken);
    EXPECT_EQ(*log, GetParam().expected);
}

// These helpers each change one flag and leave the log null for the test to set.
Form disabledDefault() {
    Form form;
    form.defaultEnabled = false;
    return form;
}
// The button stays enabled and only ignores the pointer, so its shortcut should still work.
Form unclickableDefault() {
    Form form;
    form.defaultHitTesting = false;
    return form;
}
Form disabledFields() {
    Form form;
    form.fieldsDisabled = true;
    return form;
}

// With the plain field focused, Return finds no onSubmit and logs "default"; once that button is
// disabled nothing takes the key, so the log stays empty and the result is false. The names become
// part of the test names, so keep them unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeclarativeKeyRoutingTest,
    ::testing::Values(
        KeyCase{"ReturnInASubmittingFieldSubmitsOnly", "submitting", "\r", {}, {"submitted"}},
        KeyCase{"ReturnInAFieldWithoutSubmitPressesTheDefaultButton", "plain", "\r", {}, {"default"}},
        KeyCase{"ReturnWithoutFocusPressesTheDefaultButton", std::nullopt, "\r", {}, {"default"}},
        KeyCase{"ReturnSkipsADisabledDefaultButton", "plain", "\r", disabledDefault(), {}, false},
        KeyCase{
            "ReturnStillReachesADefaultButtonThatIgnoresClicks", std::nullopt, "\r", unclickableDefault(), {"default"}},
        KeyCase{"ReturnInADisabledFieldGoesToTheDefaultButton", std::nullopt, "\r", disabledFields(), {"default"}},
        KeyCase{"EscapePressesTheCancelButtonWhateverHasTheFocus", "submitting", "\x1b", {}, {"cancel"}},
        KeyCase{"TypingWithoutAFocusedFieldGoesNowhere", std::nullopt, "x", {}, {}, false}),
    testkit::NamedBy<&KeyCase::name>());

class DeclarativeInputTest : public ::testing::Test {
protected:
    testkit::VirtualTime time;
    Log log = std::make_shared<std::vector<std::string>>();
    // Form{log} leaves the flags at their defaults. The log is copied here, so it has to be
    // declared above the host.
    std::shared_ptr<ui::ViewHost> host = ui::ViewHost::create(Form{log});
    testkit::ViewRobot robot{host};
};

TEST_F(DeclarativeInputTest, TypingGoesToTheFocusedFieldOnly) {
    ASSERT_TRUE(robot.focus("plain"));
    robot.type("ab");
    // Removes the "b" from "ab", so the "c" typed next makes "ac".
    EXPECT_TRUE(host->deleteBackward());
    robot.type("c");
    robot.focus("submitting");
    // The é takes more than one byte in UTF-8, so this also shows that such a character arrives
    // whole.
    robot.type("é1");
    EXPECT_EQ(robot.field("plain")->text(), "ac");
    EXPECT_EQ(robot.field("submitting")->text(), "é1");
    EXPECT_TRUE(robot.isFocused("submitting"));
    EXPECT_FALSE(robot.isFocused("plain"));
}

TEST_F(DeclarativeInputTest, ClicksReachOnlyEnabledHitTestableButtons) {
    EXPECT_TRUE(robot.click("cancel"));
    // The false lands in defaultEnabled. All three hosts share one log, so the single "cancel" at
    // the end proves that neither refused click ran its action.
    auto disabledHost = ui::ViewHost::create(Form{log, false});
    EXPECT_FALSE(testkit::ViewRobot(disabledHost).click("ok"));
    Form unclickable{log};
    unclickable.defaultHitTesting = false;
    EXPECT_FALSE(testkit::ViewRobot(ui::ViewHost::create(unclickable)).click("ok"));
    EXPECT_EQ(*log, (std::vector<std::string>{"cancel"}));
}

TEST_F(DeclarativeInputTest, FieldContentsNeverReachLabelsOrOutlines) {
    robot.focus("submitting");
    robot.type("4711");
    robot.focus("plain");
    robot.type("0815");
    // Each field is checked for both values, its own and the other field's.
    for (const char* identifier : {"submitting", "plain"}) {
        EXPECT_EQ(robot.find(identifier)->spokenLabel().find("4711"), std::string::npos);
        EXPECT_EQ(robot.find(identifier)->spokenLabel().find("0815"), std::string::npos);
    }
    EXPECT_EQ(robot.find("submitting")->spokenLabel(), "Secret");
    const auto outline = robot.outline();
    EXPECT_EQ(outline.find("4711"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("0815"), std::string::npos) << outline;
    // The outline may tell the length but not the text. Both values have four characters, so
    // either field can satisfy this check.
    EXPECT_NE(outline.find("4 characters"), std::string::npos) << outline;
}

TEST_F(DeclarativeInputTest, AWindowHandsItsKeysToTheHostingView) {
    auto window = platform::create<platform::Window>(platform::Rect{0, 0, 300, 200}, platform::Window::borderless);
    auto view = std::make_shared<ui::HostingView>(host);
    window->setContentView(view);
    // Focus has two levels here: the window sends keys to its first responder, and the host passes
    // them to the field focused inside the form. Without this step the keys would not reach the
    // view.
    ASSERT_TRUE(window->makeFirstResponder(view));
    robot.focus("submitting");
    window->keyDown("7");
    window->keyDown("\r");
    // Of the three keys only "7" becomes text. Return and Escape run their actions instead, so the
    // field still holds "7" and the log has two entries in key order.
    window->keyDown("\x1b");
    EXPECT_EQ(robot.field("submitting")->text(), "7");
    EXPECT_EQ(*log, (std::vector<std::string>{"submitted", "cancel"}));
}

}  // namespace
