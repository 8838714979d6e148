/*
 * Drives text fields and text views through a window to pin down how editing works. A window lends
 * one shared editor to whichever field has focus. Focusing a field moves that editor onto it and
 * loads the field's text with everything selected, and moving focus on or clearing it ends the
 * session and leaves the text in the field. Ranges are a start and a length in UTF-16 units, so a
 * character outside the basic plane counts as two. The remaining tests give a text view awkward
 * ranges directly and check how they are clipped or widened.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::Range;
using platform::TextField;
using platform::TextView;
using platform::Window;

// Two fields in one window, so that focus can pass between them. They have to be in the view tree
// before a test focuses them, because a field with no window has no editor to borrow and refuses
// focus.
struct Form {
    std::shared_ptr<Window> window = platform::create<Window>(platform::Rect{0, 0, 400, 300});
    std::shared_ptr<TextField> name = std::make_shared<TextField>(platform::Rect{10, 10, 200, 22});
    std::shared_ptr<TextField> host = std::make_shared<TextField>(platform::Rect{10, 40, 200, 22});

    Form() {
        window->contentView()->addSubview(name);
        window->contentView()->addSubview(host);
        name->setStringValue("Server");
        host->setStringValue("example.org");
    }
};

TEST(FieldEditor, FocusingAFieldPutsTheWindowsEditorOnItWithEverythingSelected) {
    Form form;
    ASSERT_TRUE(form.window->makeFirstResponder(form.name));
    auto editor = form.window->fieldEditor();
    EXPECT_EQ(form.window->firstResponder(), editor);
    EXPECT_TRUE(editor->isFieldEditor());
    EXPECT_EQ(editor->delegate(), form.name);
    EXPECT_EQ(editor->superview(), form.name);
    EXPECT_EQ(form.name->currentEditor(), editor);
    EXPECT_EQ(editor->string(), "Server");
    EXPECT_EQ(editor->selectedRange(), (Range{0, 6}));
}

TEST(FieldEditor, TypingReplacesTheSelectionAndMovingOnCommits) {
    Form form;
    form.window->makeFirstResponder(form.name);
    auto editor = form.window->fieldEditor();
    // Focusing selected all six units, so the selection is narrowed to the "S" first; otherwise
    // the first insertion would replace the whole word.
    editor->setSelectedRange({0, 1});
    editor->insertText("Ś");  // one UTF-16 unit, two bytes
    editor->insertText("😀");  // two UTF-16 units
    // The first insertion replaces {0, 1} with one unit and leaves the caret at 1. The second adds
    // two units there, giving 3. Counting bytes would give 6, and counting characters 2.
    EXPECT_EQ(editor->selectedRange(), (Range{3, 0}));
    // The field's value already reflects the typing while the session is still open, before focus
    // moves.
    EXPECT_EQ(form.name->stringValue(), "Ś😀erver");
    ASSERT_TRUE(form.window->makeFirstResponder(form.host));
    EXPECT_EQ(form.name->currentEditor(), nullptr);
    EXPECT_EQ(form.name->stringValue(), "Ś😀erver");
    // The pointer taken before the move is still the editor in use: the window moved it to the
    // other field instead of making a new one.
    EXPECT_EQ(editor->delegate(), form.host);
    EXPECT_EQ(editor->string(), "example.org");
    // Passing null leaves no field focused, which ends editing and detaches the editor from its
    // field.
    form.window->makeFirstResponder(nullptr);
    EXPECT_EQ(form.host->currentEditor(), nullptr);
    EXPECT_EQ(editor->superview(), nullptr);
}

TEST(FieldEditor, ANewValueWhileEditingShowsInTheEditor) {
    Form form;
    form.window->makeFirstResponder(form.name);
    form.name->setStringValue("Gateway");
    EXPECT_EQ(form.window->fieldEditor()->string(), "Gateway");
    // Ending the session must not bring back the old text. Had the editor kept "Server",
    // committing it here would overwrite the new value.
    form.window->makeFirstResponder(nullptr);
    EXPECT_EQ(form.name->stringValue(), "Gateway");
}

TEST(FieldEditor, FieldsThatCannotBeSelectedOrAreDisabledKeepNoFocus) {
    Form form;
    form.name->setEditable(false);
    form.name->setSelectable(false);
    EXPECT_FALSE(form.window->makeFirstResponder(form.name));
    form.host->setEnabled(false);
    EXPECT_FALSE(form.window->makeFirstResponder(form.host));
    // A refused request leaves focus where it was, here with the window itself, since no field had
    // taken it.
    EXPECT_EQ(form.window->firstResponder(), form.window);
    TextField orphan;
    EXPECT_FALSE(orphan.becomeFirstResponder()) << "a field outside a window has no editor";
}

TEST(FieldEditor, AReadOnlyFieldCanBeSelectedButNotTypedInto) {
    Form form;
    form.name->setEditable(false);
    // Focus depends on being selectable as well as editable: turning off editing alone still lets
    // the field take the editor.
    ASSERT_TRUE(form.window->makeFirstResponder(form.name));
    auto editor = form.window->fieldEditor();
    editor->insertText("x");
    EXPECT_EQ(editor->string(), "Server");
}

TEST(TextViews, SelectionsBeyondTheTextAreCutBack) {
    TextView text;
    text.setString("abc");
    // Setting the text puts the caret behind its last unit.
    EXPECT_EQ(text.selectedRange(), (Range{3, 0}));
    const struct {
        // Both ends are clipped to the text, not just the length. {-2, 3} covers -2 up to 1, of
        // which only {0, 1} lies inside, so the length shrinks with the start. A start past the
        // end, including notFound, becomes a caret at 3.
        Range asked, kept;
    } cases[] = {{{1, 10}, {1, 2}}, {{7, 2}, {3, 0}}, {{-2, 3}, {0, 1}}, {{platform::notFound, 0}, {3, 0}}};
    for (const auto& c : cases) {
        text.setSelectedRange(c.asked);
        EXPECT_EQ(text.selectedRange(), c.kept) << c.asked.location << "," << c.asked.length;
    }
}

TEST(TextViews, RangesNeverSplitACharacterOutsideTheBasicPlane) {
    TextView text;
    text.setString("a😀b😀");  // a, the pair at 1-2, b at 3, the pair at 4-5
    const struct {
        // A range with a length grows outward to take in whole pairs: {2, 1} begins in the middle
        // of the pair at 1-2 and becomes {1, 2}, and {0, 2} ends inside it and becomes {0, 3}. An
        // empty range has nothing to cover, so {2, 0} moves back to the start of the pair instead.
        Range asked, kept;
    } cases[] = {{{2, 0}, {1, 0}}, {{2, 1}, {1, 2}}, {{0, 2}, {0, 3}},
                 {{5, 1}, {4, 2}}, {{1, 2}, {1, 2}}, {{3, 1}, {3, 1}}};
    for (const auto& c : cases) {
        text.setSelectedRange(c.asked);
        EXPECT_EQ(text.selectedRange(), c.kept) << c.asked.location << "," << c.asked.length;
    }
}

TEST(TextViews, TextGoesInOverAReplacementRangeOnWholeCharacters) {
    const struct {
        // The same clipping and widening apply before the replacement. {2, 2} starts inside the
        // emoji at 1-2, so it grows to 1-3 and takes the "b" too, leaving "a[]". The caret ends up
        // behind the inserted text, at 1 + 2 = 3.
        Range replaced;
        const char* result;
        Range caret;
    } cases[] = {{{0, 0}, "[]a😀b", {2, 0}},
                 {{1, 2}, "a[]b", {3, 0}},
                 {{2, 2}, "a[]", {3, 0}},
                 {{4, 0}, "a😀b[]", {6, 0}},
                 {{9, 3}, "a😀b[]", {6, 0}}};
    for (const auto& c : cases) {
        TextView text;
        text.setString("a😀b");
        // The selection differs from the replaced ranges, which shows that an explicit range wins
        // over it: the "a" survives in each case.
        text.setSelectedRange({0, 1});
        text.insertText("[]", c.replaced);
        EXPECT_EQ(text.string(), c.result) << c.replaced.location << "," << c.replaced.length;
        EXPECT_EQ(text.selectedRange(), c.caret);
    }
}

TEST(FieldEditor, TextForAFieldThatIsNotEditedIsAppendedWhenItIsEditable) {
    Form form;
    form.name->insertText(" 2");
    EXPECT_EQ(form.name->stringValue(), "Server 2");
    form.window->makeFirstResponder(form.host);
    // Focusing selected the whole value, so the one letter replaces "example.org" instead of being
    // appended as in the unfocused field above.
    form.host->insertText("x");
    EXPECT_EQ(form.host->stringValue(), "x") << "while editing, the editor takes it over its selection";
    form.name->setEditable(false);
    form.name->insertText("!");
    EXPECT_EQ(form.name->stringValue(), "Server 2");
}

}  // namespace

namespace {

TEST(FieldEditor, ArrowKeysMoveTheCaretByWholeCharacters) {
    Form form;
    form.name->setStringValue("a\U0001F600e\u0301b");  // a, a face (two units), e with a mark (two units), b
    form.window->makeFirstResponder(form.name);
    auto editor = form.window->fieldEditor();
    ASSERT_EQ(editor->selectedRange(), (Range{0, 6}));
    const struct {
        // Each step starts from the caret the previous one left, so the order matters. The stops
        // are 0, 1, 3, 5 and 6, because the face and the marked letter are two units each and the
        // caret never lands inside them. In a field editor, up and down jump to the start and end
        // of the text.
        const char* key;
        Range after;
    } steps[] = {
        {platform::FunctionKey::leftArrow, {0, 0}},  // a selection collapses to its start
        {platform::FunctionKey::rightArrow, {1, 0}}, {platform::FunctionKey::rightArrow, {3, 0}},
        {platform::FunctionKey::rightArrow, {5, 0}}, {platform::FunctionKey::rightArrow, {6, 0}},
        {platform::FunctionKey::rightArrow, {6, 0}},  // at the end it stays
        {platform::FunctionKey::leftArrow, {5, 0}},  {platform::FunctionKey::leftArrow, {3, 0}},
        {platform::FunctionKey::upArrow, {0, 0}},    {platform::FunctionKey::leftArrow, {0, 0}},
        {platform::FunctionKey::downArrow, {6, 0}},
    };
    int index = 0;
    for (const auto& step : steps) {
        form.window->keyDown(step.key);
        EXPECT_EQ(editor->selectedRange(), step.after) << "step " << index;
        ++index;
    }
    EXPECT_EQ(form.name->stringValue(), "a\U0001F600e\u0301b") << "the keys type nothing";
    editor->setSelectedRange({1, 4});
    form.window->keyDown(platform::FunctionKey::rightArrow);
    EXPECT_EQ(editor->selectedRange(), (Range{5, 0})) << "a selection collapses to its end";
}

TEST(TextViews, UpAndDownAreLeftToTextThatIsNoFieldEditor) {
    TextView text;
    text.setString("two\nlines");
    text.setSelectedRange({2, 0});
    // A false result means that the view did not handle the command, and the caret stays where it
    // was.
    EXPECT_FALSE(text.doCommandBySelector("moveUp:"));
    EXPECT_FALSE(text.doCommandBySelector("moveDown:"));
    EXPECT_EQ(text.selectedRange(), (Range{2, 0}));
    EXPECT_TRUE(text.doCommandBySelector("moveRight:"));
    EXPECT_EQ(text.selectedRange(), (Range{3, 0}));
}

}  // namespace
