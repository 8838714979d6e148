#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/TextField.h>
#include <OrvexSDKKit/platform/ui/TextView.h>
#include <OrvexSDKKit/platform/ui/Window.h>

namespace {

using platform::Range;
using platform::TextField;
using platform::TextView;
using platform::Window;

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
    editor->setSelectedRange({0, 1});
    editor->insertText("Ś");  // one UTF-16 unit, two bytes
    editor->insertText("😀");  // two UTF-16 units
    EXPECT_EQ(editor->selectedRange(), (Range{3, 0}));
    EXPECT_EQ(form.name->stringValue(), "Ś😀erver");
    ASSERT_TRUE(form.window->makeFirstResponder(form.host));
    EXPECT_EQ(form.name->currentEditor(), nullptr);
    EXPECT_EQ(form.name->stringValue(), "Ś😀erver");
    EXPECT_EQ(editor->delegate(), form.host);
    EXPECT_EQ(editor->string(), "example.org");
    form.window->makeFirstResponder(nullptr);
    EXPECT_EQ(form.host->currentEditor(), nullptr);
    EXPECT_EQ(editor->superview(), nullptr);
}

TEST(FieldEditor, ANewValueWhileEditingShowsInTheEditor) {
    Form form;
    form.window->makeFirstResponder(form.name);
    form.name->setStringValue("Gateway");
    EXPECT_EQ(form.window->fieldEditor()->string(), "Gateway");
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
    EXPECT_EQ(form.window->firstResponder(), form.window);
    TextField orphan;
    EXPECT_FALSE(orphan.becomeFirstResponder()) << "a field outside a window has no editor";
}

TEST(FieldEditor, AReadOnlyFieldCanBeSelectedButNotTypedInto) {
    Form form;
    form.name->setEditable(false);
    ASSERT_TRUE(form.window->makeFirstResponder(form.name));
    auto editor = form.window->fieldEditor();
    editor->insertText("x");
    EXPECT_EQ(editor->string(), "Server");
}

TEST(TextViews, SelectionsBeyondTheTextAreCutBack) {
    TextView text;
    text.setString("abc");
    EXPECT_EQ(text.selectedRange(), (Range{3, 0}));
    const struct {
        Range asked, kept;
    } cases[] = {{{1, 10}, {1, 2}}, {{7, 2}, {3, 0}}, {{-2, 3}, {0, 1}}, {{platform::notFound, 0}, {3, 0}}};
    for (const auto& c : cases) {
        text.setSelectedRange(c.asked);
        EXPECT_EQ(text.selectedRange(), c.kept) << c.asked.location << "," << c.asked.length;
    }
}

}  // namespace
