/*
 * Checks how a chosen token gets into text, and how the manager makes pickers and the handlers
 * that serve as their delegates. A handler is shown for a field, a text view or a window, settles
 * its target and opens the picker at the anchor; the picker later reports the choice to its
 * delegate, and the handler puts the token into the target. The order matters for a field: its
 * selection counts as it was when the picker opened, even if focus or caret moved since. A
 * recording picker replaces the real ones in the insertion tests, while the manager tests at the
 * end create real menus and popovers.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPickerHandler.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManagerImplementation.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/extensions/TextFieldExtensions.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensMenuController.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensPopoverController.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/ReplacementTokens.h>

namespace {

using platform::Range;
using platform::Rect;
using platform::TextField;
using platform::TextView;
using platform::Window;
using Manager = VXReplacementTokenUIManagerImplementation;

// A picker that only records how it was used, so that the handler's part
// shows on its own.
class RecordingPicker : public platform::Object, public VXReplacementTokenPicker {
public:
    const std::vector<VXReplacementTokenPtr>& tokens() const override { return tokens_; }
    std::shared_ptr<VXReplacementTokenPickerDelegate> delegate() const override { return delegate_.lock(); }
    // Counts null assignments as well, which is how a test can tell an explicit clearing from a
    // weak pointer that merely expired.
    void setDelegate(const std::shared_ptr<VXReplacementTokenPickerDelegate>& delegate) override {
        delegate_ = delegate;
        ++delegateAssignments;
    }
    void showRelativeToView(const std::shared_ptr<platform::View>& view) override { shownAt.push_back(view); }

    // What a picker does when the user chooses.
    void choose(const VXReplacementTokenPtr& token) {
        // The locked pointer keeps the delegate alive for the length of the call. Without a
        // delegate the choice goes nowhere.
        if (auto d = delegate()) d->replacementTokenPickerDidSelectToken(*this, token);
    }

    std::vector<std::shared_ptr<platform::View>> shownAt;
    int delegateAssignments = 0;

private:
    // Stays empty, because choose() is handed its token directly.
    std::vector<VXReplacementTokenPtr> tokens_;
    // Weak because the handler keeps its picker alive; a strong pointer back would form a cycle,
    // and neither would be released.
    std::weak_ptr<VXReplacementTokenPickerDelegate> delegate_;
};

// A window with a text field, a text view and an anchor button, and a
// handler over a recording picker.
class TokenInsertion : public testkit::ApplicationTest {
protected:
    // The views need a window: focus and the shared field editor belong to it, and the editing
    // tests rely on both.
    void SetUp() override {
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{field, notes, anchor})
            window->contentView()->addSubview(view);
    }

    // The order counts: making the field first responder starts editing with the text set before,
    // and only then does the window's field editor carry a selection that belongs to this field.
    void editField(const std::string& text, Range selection) {
        field->setStringValue(text);
        window->makeFirstResponder(field);
        window->fieldEditor()->setSelectedRange(selection);
    }

    std::shared_ptr<Window> window = platform::create<Window>(Rect{0, 0, 400, 300});
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{10, 10, 200, 22});
    std::shared_ptr<TextView> notes = std::make_shared<TextView>(Rect{10, 80, 200, 100});
    std::shared_ptr<platform::Button> anchor = platform::Button::buttonWithTitle("Tokens", nullptr, "");
    std::shared_ptr<Manager> manager = platform::create<Manager>();
    std::shared_ptr<RecordingPicker> picker = platform::create<RecordingPicker>();
    // Members are initialised in order of declaration, so this has to stay below `manager` and
    // `picker`. It is also destroyed before them.
    VXReplacementTokenPickerHandlerPtr handler = manager->createTokenPickerHandler(picker);
    std::shared_ptr<testkit::Token> token = testkit::leafToken("Host");  // "$Host$"
};

// Where the selection lies in the text when the user opens the picker, and
// what the text is after the token went in.
struct SelectionCase {
    std::string name;
    std::string text;
    // Location and length in UTF-16 units. In "a😀éb" the emoji covers units 1 and 2, so {1, 2}
    // selects just that. {0, 2} in "a😀b" ends between its halves and is widened to {0, 3}, leaving
    // "$Host$b", while the caret {2, 0} inside the emoji moves in front of it.
    Range selection;
    std::string expected;
    // An empty range right behind the token, which is six units long: a selection starting at 1
    // gives {7, 0}.
    Range caret;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

// "😀" is two UTF-16 units, "é" one.
const SelectionCase selectionCases[] = {
    {"CaretAtStart", "😀ab", {0, 0}, "$Host$😀ab", {6, 0}},
    {"SelectionAtStart", "😀ab", {0, 2}, "$Host$ab", {6, 0}},
    {"TwoInTheMiddle", "a😀éb", {1, 2}, "a$Host$éb", {7, 0}},
    {"CaretBetweenEmoji", "😀😀", {2, 0}, "😀$Host$😀", {8, 0}},
    {"SelectionAtEnd", "ab😀", {2, 2}, "ab$Host$", {8, 0}},
    {"CaretAtEnd", "ab😀", {4, 0}, "ab😀$Host$", {10, 0}},
    {"EverythingSelected", "😀x", {0, 3}, "$Host$", {6, 0}},
    // A range that would cut an emoji in half takes the emoji whole.
    {"RangeEndingInsideAnEmoji", "a😀b", {0, 2}, "$Host$b", {6, 0}},
    {"CaretInsideAnEmoji", "a😀b", {2, 0}, "a$Host$😀b", {7, 0}},
};

// Takes the parameter through WithParamInterface, because the fixture is already a test class and
// TestWithParam would bring in a second Test base.
class TokenIntoField : public TokenInsertion, public testing::WithParamInterface<SelectionCase> {};

TEST_P(TokenIntoField, ReplacesTheSelectionTheFieldHadWhenThePickerOpened) {
    const auto& c = GetParam();
    editField(c.text, c.selection);
    handler->show(field, anchor);
    ASSERT_EQ(picker->shownAt, std::vector<std::shared_ptr<platform::View>>{anchor});
    // The popover takes the focus away while it is open.
    window->makeFirstResponder(nullptr);
    // Makes sure editing has really ended. The field has no live selection any more, so the right
    // result can only come from the one remembered in show().
    ASSERT_EQ(field->currentEditor(), nullptr);

    picker->choose(token);
    // The handler has to start editing again by itself; the test does not give the focus back.
    auto editor = field->currentEditor();
    ASSERT_NE(editor, nullptr) << "the field is edited again";
    EXPECT_EQ(field->stringValue(), c.expected);
    EXPECT_EQ(editor->selectedRange(), c.caret) << "the caret follows the token";
}

TEST_P(TokenIntoField, ReplacesTheSelectionWhileTheFieldKeepsTheFocus) {
    const auto& c = GetParam();
    editField(c.text, c.selection);
    handler->show(*window, anchor);
    // The window's first responder is the field editor, but the target has to be the field being
    // edited, not that shared editor.
    EXPECT_EQ(handler->targetView(), field);
    // In the rows that start with the caret at {0, 0} this changes nothing; the other rows would
    // put the token in the wrong place if the handler read the selection only now.
    window->fieldEditor()->setSelectedRange({0, 0});  // moved while the picker was open
    picker->choose(token);
    EXPECT_EQ(field->stringValue(), c.expected);
}

class TokenIntoTextView : public TokenInsertion, public testing::WithParamInterface<SelectionCase> {};

TEST_P(TokenIntoTextView, ReplacesTheViewsSelection) {
    const auto& c = GetParam();
    notes->setString(c.text);
    notes->setSelectedRange(c.selection);
    handler->show(notes, anchor);
    picker->choose(token);
    EXPECT_EQ(notes->string(), c.expected);
    EXPECT_EQ(notes->selectedRange(), c.caret);
    // The test never focused the view, so the insertion itself must have done it.
    EXPECT_EQ(window->firstResponder(), notes);
}

// The nine rows run through both field tests here, and once more through the text view test below,
// so each row has to hold for both kinds of target.
INSTANTIATE_TEST_SUITE_P(Selections, TokenIntoField, testing::ValuesIn(selectionCases),
                         testkit::NamedBy<&SelectionCase::name>());
INSTANTIATE_TEST_SUITE_P(Selections, TokenIntoTextView, testing::ValuesIn(selectionCases),
                         testkit::NamedBy<&SelectionCase::name>());

TEST_F(TokenInsertion, AFieldThatIsNotEditedGetsTheTokenAfterItsText) {
    field->setStringValue("ssh 😀 ");
    handler->show(field, anchor);
    picker->choose(token);
    // While a field is being edited the window's first responder is its field editor, so comparing
    // with the field itself would fail.
    EXPECT_EQ(window->firstResponder(), window->fieldEditor());
    EXPECT_EQ(field->stringValue(), "ssh 😀 $Host$");
    // "ssh " is 4 units, the emoji 2 and the space 1, which makes 7; the token adds 6.
    EXPECT_EQ(window->fieldEditor()->selectedRange(), (Range{13, 0}));
    picker->choose(token);
    EXPECT_EQ(field->stringValue(), "ssh 😀 $Host$$Host$") << "the target stays for further choices";
}

// Without a window there is no field editor to insert through, so the token has to be appended to
// the field's own string.
TEST_F(TokenInsertion, AFieldOutsideAWindowTakesTheTokenItself) {
    auto loose = std::make_shared<TextField>(Rect{0, 0, 100, 22});
    loose->setStringValue("a😀");
    handler->show(loose, anchor);
    picker->choose(token);
    EXPECT_EQ(loose->stringValue(), "a😀$Host$");
}

TEST_F(TokenInsertion, WithoutATextTargetOnlyTheBeepSounds) {
    // The count belongs to the shared application and may already be above zero from earlier
    // tests, so only the difference is checked.
    const auto beeps = platform::Application::shared()->beepCount();
    window->makeFirstResponder(anchor);  // a button has the focus
    handler->show(*window, anchor);
    EXPECT_EQ(picker->shownAt.size(), 1u) << "the picker opens all the same";
    EXPECT_EQ(handler->targetView(), nullptr);
    picker->choose(token);
    EXPECT_EQ(platform::Application::shared()->beepCount(), beeps + 1);

    {
        // The block owns the only lasting reference. The handler must not keep its target alive,
        // or the choice below would go into an unseen text view and no beep would sound.
        auto gone = std::make_shared<TextView>();
        handler->show(gone, anchor);
    }
    picker->choose(token);
    EXPECT_EQ(platform::Application::shared()->beepCount(), beeps + 2) << "a target that went away";

    // Replaces the target without opening the picker. A button is alive but takes no text, so it
    // ends in the beep like a missing target.
    handler->setTargetView(anchor);
    picker->choose(token);
    EXPECT_EQ(platform::Application::shared()->beepCount(), beeps + 3) << "a view that takes no text";
}

TEST_F(TokenInsertion, AFocusedTextViewIsTheWindowsTarget) {
    notes->setString("ab");
    window->makeFirstResponder(notes);
    notes->setSelectedRange({1, 0});
    handler->show(*window, anchor);
    EXPECT_EQ(handler->targetView(), notes);
    picker->choose(token);
    EXPECT_EQ(notes->string(), "a$Host$b");
}

TEST_F(TokenInsertion, TheHandlerIsItsPickersDelegateUntilItGoesAway) {
    EXPECT_EQ(picker->delegate(), handler);
    EXPECT_EQ(handler->picker(), picker);
    EXPECT_EQ(handler->uiManager(), manager);
    // Drops the last reference, which also shows that neither picker nor manager keeps the handler
    // alive.
    handler.reset();
    EXPECT_EQ(picker->delegate(), nullptr);
    // The weak pointer alone would already give null above; the second assignment proves that the
    // handler clears itself from the picker when it goes away.
    EXPECT_EQ(picker->delegateAssignments, 2) << "set on creation, cleared on release";
    picker->choose(token);  // reaches nobody
}

TEST(VXReplacementTokenUIManager, CreatesPickersOfTheDefaultKind) {
    auto own = platform::create<Manager>();
    // A newly created manager and the shared one have to start alike, with the popover as default.
    for (const auto& manager : {own, Manager::shared()}) {
        ASSERT_EQ(manager->defaultTokenPickerKind(), VXReplacementTokenPickerKind::popover);
        const std::vector<VXReplacementTokenPtr> tokens{testkit::leafToken("A")};
        auto handler = manager->createDefaultTokenPickerHandler(tokens);
        EXPECT_NE(std::dynamic_pointer_cast<VXReplacementTokensPopoverController>(handler->picker()), nullptr);
        EXPECT_EQ(handler->picker()->delegate(), handler);
        EXPECT_EQ(handler->uiManager(), manager);
        EXPECT_EQ(handler->picker()->tokens(), tokens);
    }
    // Changes only the test's own manager. The shared one lives on for the whole process, so
    // altering it would carry over into other tests.
    own->setDefaultTokenPickerKind(VXReplacementTokenPickerKind::menu);
    auto handler = own->createDefaultTokenPickerHandler({});
    EXPECT_NE(std::dynamic_pointer_cast<VXReplacementTokensMenuController>(handler->picker()), nullptr);
    EXPECT_EQ(Manager::shared()->defaultTokenPickerKind(), VXReplacementTokenPickerKind::popover)
        << "each manager keeps its own kind";
}

TEST(VXReplacementTokenUIManager, SetsTheGivenDelegateOnTheNewPicker) {
    auto manager = platform::create<Manager>();
    auto other = platform::create<RecordingPicker>();
    // Serves only as a delegate here. It already has a picker of its own, and the pickers created
    // below are not tied to it in any other way.
    auto handler = manager->createTokenPickerHandler(other);
    for (auto kind : {VXReplacementTokenPickerKind::menu, VXReplacementTokenPickerKind::popover}) {
        manager->setDefaultTokenPickerKind(kind);
        auto picker = manager->createDefaultTokenPicker({}, handler);
        EXPECT_EQ(picker->delegate(), handler);
    }
    EXPECT_EQ(manager->createMenuTokenPicker({}, handler)->delegate(), handler);
    // A null delegate is allowed and leaves the picker without one.
    EXPECT_EQ(manager->createPopoverTokenPicker({}, nullptr)->delegate(), nullptr);
}

// Numbers outside 0 and 1 give no kind instead of an invalid one, on both sides of the range.
TEST(VXReplacementTokenPickerKind, ComesFromItsRawValues) {
    EXPECT_EQ(VXReplacementTokenPickerKindFromRawValue(0), VXReplacementTokenPickerKind::menu);
    EXPECT_EQ(VXReplacementTokenPickerKindFromRawValue(1), VXReplacementTokenPickerKind::popover);
    EXPECT_EQ(VXReplacementTokenPickerKindFromRawValue(2), std::nullopt);
    EXPECT_EQ(VXReplacementTokenPickerKindFromRawValue(-1), std::nullopt);
}

TEST(VXReplacementTokenUIManagerDeathTest, AnUnknownKindStopsTheDefaultCreations) {
    auto manager = platform::create<Manager>();
    // The cast goes around the checked conversion from raw values. The setter accepts the result,
    // and only the creation that has to choose a picker stops the process.
    manager->setDefaultTokenPickerKind(static_cast<VXReplacementTokenPickerKind>(2));
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
    // itself survives and can try the second creation as well.
    EXPECT_DEATH(manager->createDefaultTokenPicker({}, nullptr), "2 is no token picker kind");
    EXPECT_DEATH(manager->createDefaultTokenPickerHandler({}), "2 is no token picker kind");
}

}  // namespace
