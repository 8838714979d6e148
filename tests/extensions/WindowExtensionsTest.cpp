/*
 * Checks centring one window on another, and the helpers that find the text being edited and
 * remember its selection. A window edits its text fields through one shared text view, the field
 * editor, so while a field is edited the first responder is that editor and the helpers must work
 * back from it to the field. The selection tests store a range for a field, then change the
 * editor's selection, the first responder or the text, and look at what a restore puts back.
 */
#include <OrvexSDKKit/extensions/WindowExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/TextFieldExtensions.h>

namespace {

using platform::Range;
using platform::Rect;
using platform::TextField;
using platform::TextView;
using platform::Window;

TEST(CenterRelativeToParent, OnlyTheOriginMoves) {
    // Each origin is the parent's origin plus half the difference in size. First case: 0 + (800 -
    // 200) / 2 = 300 and 0 + (600 - 100) / 2 = 250. A window larger than its parent sticks out on
    // both sides: 100 + (300 - 500) / 2 = 0. Halves are kept, not rounded: -1000 + (10 - 5) / 2 =
    // -997.5.
    const struct {
        Rect parent, window, centred;
    } cases[] = {
        {{0, 0, 800, 600}, {10, 10, 200, 100}, {300, 250, 200, 100}},
        {{100, 50, 300, 200}, {0, 0, 500, 400}, {0, -50, 500, 400}},
        {{-1000, 20, 10, 10}, {0, 0, 5, 3}, {-997.5, 23.5, 5, 3}},
    };
    for (const auto& c : cases) {
        auto parent = platform::create<Window>(c.parent);
        auto window = platform::create<Window>(c.window);
        vx_centerRelative(*window, *parent);
        EXPECT_EQ(window->frame(), c.centred);
    }
}

struct EditingWindow {
    std::shared_ptr<Window> window = platform::create<Window>(Rect{0, 0, 400, 300});
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{10, 10, 200, 22});
    std::shared_ptr<TextField> other = std::make_shared<TextField>(Rect{10, 40, 200, 22});
    std::shared_ptr<TextView> notes = std::make_shared<TextView>(Rect{10, 80, 200, 100});
    std::shared_ptr<platform::View> plain = std::make_shared<platform::View>();

    EditingWindow() {
        for (const auto& view : std::vector<std::shared_ptr<platform::View>>{field, other, notes, plain})
            window->contentView()->addSubview(view);
        // Six characters long: the ranges in the tests below are a start and a length within this
        // text, so {2, 3} is "rve".
        field->setStringValue("Server");
        other->setStringValue("example.org");
    }

    // The user edits the field, selects the range, and the field remembers it.
    std::shared_ptr<TextView> editAndRemember(Range selection) {
        // The field must be edited before its range is stored, because storing outside editing
        // forgets the range.
        window->makeFirstResponder(field);
        auto editor = window->fieldEditor();
        editor->setSelectedRange(selection);
        vx_storeSelectedRange(*field);
        return editor;
    }
};

TEST(FirstResponderText, TheFieldEditorStandsForTheFieldItEdits) {
    EditingWindow w;
    EXPECT_FALSE(vx_isTextFieldFirstResponder(*w.window, *w.field));
    EXPECT_EQ(vx_firstResponderTextView(*w.window), nullptr) << "the window itself is first responder";
    EXPECT_EQ(vx_firstResponderTextField(*w.window), nullptr);

    w.window->makeFirstResponder(w.field);
    EXPECT_TRUE(vx_isTextFieldFirstResponder(*w.window, *w.field));
    EXPECT_FALSE(vx_isTextFieldFirstResponder(*w.window, *w.other));
    EXPECT_EQ(vx_firstResponderTextField(*w.window), w.field);
    EXPECT_EQ(vx_firstResponderTextView(*w.window), w.window->fieldEditor());
    EXPECT_TRUE(vx_isTextViewFirstResponder(*w.window, *w.window->fieldEditor()));
    EXPECT_FALSE(vx_isTextViewFirstResponder(*w.window, *w.notes));

    w.window->makeFirstResponder(w.notes);
    EXPECT_TRUE(vx_isTextViewFirstResponder(*w.window, *w.notes));
    EXPECT_EQ(vx_firstResponderTextField(*w.window), nullptr) << "a text view whose delegate is no text field";
    EXPECT_FALSE(vx_isTextFieldFirstResponder(*w.window, *w.field));
}

TEST(RememberedSelection, RestoredIntoTheEditorAndKept) {
    EditingWindow w;
    auto editor = w.editAndRemember({2, 3});
    // Moves the selection away, so that the check below cannot pass merely because nothing
    // changed.
    editor->setSelectedRange({0, 0});
    vx_restoreSelectedRange(*w.field, Range{1, 1});
    EXPECT_EQ(editor->selectedRange(), (Range{2, 3})) << "the remembered range beats the fallback";

    // Going to the other field and back starts a new edit of the first one, so the range has to
    // come from the field's memory and not from the editor.
    w.window->makeFirstResponder(w.other);
    w.window->makeFirstResponder(w.field);
    vx_restoreSelectedRange(*w.field);
    EXPECT_EQ(editor->selectedRange(), (Range{2, 3})) << "restoring does not use the range up";
}

TEST(RememberedSelection, StoringOutsideEditingForgetsAndTheFallbackApplies) {
    EditingWindow w;
    auto editor = w.editAndRemember({2, 3});
    w.window->makeFirstResponder(nullptr);
    // The field is not being edited here, so this store clears the {2, 3} remembered above.
    vx_storeSelectedRange(*w.field);
    w.window->makeFirstResponder(w.field);
    vx_restoreSelectedRange(*w.field);
    EXPECT_EQ(editor->selectedRange(), (Range{0, 6})) << "nothing remembered, no fallback: the selection stays";
    vx_restoreSelectedRange(*w.field, Range{1, 4});
    EXPECT_EQ(editor->selectedRange(), (Range{1, 4}));
}

TEST(RememberedSelection, NothingHappensForAFieldNotSelectableOrNotBeingEdited) {
    EditingWindow w;
    auto editor = w.editAndRemember({1, 1});
    // Differs from both the remembered {1, 1} and the fallback {0, 2}, so a restore that wrongly
    // applied either would show.
    editor->setSelectedRange({4, 0});
    w.field->setEditable(false);
    w.field->setSelectable(false);
    vx_restoreSelectedRange(*w.field, Range{0, 2});
    EXPECT_EQ(editor->selectedRange(), (Range{4, 0}));

    w.window->makeFirstResponder(w.other);
    editor->setSelectedRange({3, 0});
    vx_restoreSelectedRange(*w.field, Range{0, 2});
    EXPECT_EQ(editor->selectedRange(), (Range{3, 0})) << "the editor now edits another field";
}

TEST(RememberedSelection, ARangeBeyondTheTextIsCutBack) {
    EditingWindow w;
    w.editAndRemember({3, 3});
    w.window->makeFirstResponder(nullptr);
    // The remembered {3, 3} now starts behind the end of a text of two characters. The start is
    // cut back to 2, which leaves no room for a length: {2, 0}.
    w.field->setStringValue("ab");
    w.window->makeFirstResponder(w.field);
    vx_restoreSelectedRange(*w.field);
    EXPECT_EQ(w.window->fieldEditor()->selectedRange(), (Range{2, 0}));
}

}  // namespace
