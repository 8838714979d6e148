// The editing shortcuts of focused text: select all, copy, cut and paste
// through the general pasteboard, as a person's Command-A, -C, -X and -V.

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

// Shortens the modifier argument that turns a plain key press into a shortcut.
constexpr auto command = EventModifierFlag::command;

// The general pasteboard is shared by the whole process, so it is emptied both before and after
// each test. Otherwise text copied by one test could satisfy or spoil the checks of another.
class TextShortcuts : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        // The explicit element type converts the plain and secure fields to one common view
        // pointer, which a bare braced list could not do.
        for (const ViewPtr& field : std::vector<ViewPtr>{first, second, secret})
            window->contentView()->addSubview(field);
        first->setStringValue("db-01.example.org");
        secret->setStringValue("hunter2");
        Pasteboard::general()->clearContents();
    }
    void TearDown() override {
        Pasteboard::general()->clearContents();
        testkit::ApplicationTest::TearDown();
    }
    // Empty when the pasteboard holds no string, which differs from holding an empty string.
    std::optional<std::string> pasted() const { return Pasteboard::general()->stringForType(Pasteboard::stringType); }

    std::shared_ptr<Window> window = create<Window>(Rect{0, 0, 300, 200});
    std::shared_ptr<TextField> first = std::make_shared<TextField>(Rect{10, 150, 200, 22});
    std::shared_ptr<TextField> second = std::make_shared<TextField>(Rect{10, 100, 200, 22});
    std::shared_ptr<SecureTextField> secret = std::make_shared<SecureTextField>(Rect{10, 50, 200, 22});
};

}  // namespace

TEST_F(TextShortcuts, CopyAndPasteCarryTheSelectedTextFromFieldToField) {
    ASSERT_TRUE(window->makeFirstResponder(first));
    // Key presses go to the window, which passes them to the focused field's editor; the fields
    // themselves are never called.
    window->keyDown("a", command);
    window->keyDown("c", command);
    EXPECT_EQ(pasted(), "db-01.example.org");
    ASSERT_TRUE(window->makeFirstResponder(second));
    window->keyDown("v", command);
    // Dropping focus ends editing, so the check below reads the committed value and not just the
    // editor's text.
    window->makeFirstResponder(nullptr);
    EXPECT_EQ(second->stringValue(), "db-01.example.org");
    // Copying must leave the source as it was, in contrast to the cut tested next.
    EXPECT_EQ(first->stringValue(), "db-01.example.org");
}

TEST_F(TextShortcuts, CutTakesTheTextOutAndOnlyThePasteboardKeepsIt) {
    ASSERT_TRUE(window->makeFirstResponder(first));
    window->keyDown("a", command);
    window->keyDown("x", command);
    window->makeFirstResponder(nullptr);
    EXPECT_EQ(first->stringValue(), "");
    EXPECT_EQ(pasted(), "db-01.example.org");
}

TEST_F(TextShortcuts, APasswordFieldCopiesNothingButTakesAPaste) {
    // The type is declared before its string is set. The known text makes a refused copy visible:
    // on an empty pasteboard, a copy that did nothing and one that cleared it would look alike.
    Pasteboard::general()->declareTypes({Pasteboard::stringType}, nullptr);
    Pasteboard::general()->setString("before", Pasteboard::stringType);
    ASSERT_TRUE(window->makeFirstResponder(secret));
    window->keyDown("a", command);
    window->keyDown("c", command);
    window->keyDown("x", command);
    EXPECT_EQ(pasted(), "before");
    // Selecting everything again makes the paste replace the whole password instead of joining it.
    window->keyDown("a", command);
    window->keyDown("v", command);
    window->makeFirstResponder(nullptr);
    EXPECT_EQ(secret->stringValue(), "before");
}

TEST_F(TextShortcuts, AFieldTakesThePastedTextUpToItsFirstLineBreak) {
    Pasteboard::general()->declareTypes({Pasteboard::stringType}, nullptr);
    Pasteboard::general()->setString("first line\nsecond line", Pasteboard::stringType);
    second->setStringValue("");
    ASSERT_TRUE(window->makeFirstResponder(second));
    window->keyDown("v", command);
    window->makeFirstResponder(nullptr);
    // The line feed and all that follows it are dropped; the second line is not joined on with a
    // space.
    EXPECT_EQ(second->stringValue(), "first line");
}

TEST_F(TextShortcuts, AShortcutWithoutTheCommandKeyIsTyped) {
    second->setStringValue("");
    ASSERT_TRUE(window->makeFirstResponder(second));
    window->keyDown("v");
    window->makeFirstResponder(nullptr);
    EXPECT_EQ(second->stringValue(), "v");
    // Typing the letter must not touch the pasteboard, which the setup left empty.
    EXPECT_FALSE(pasted());
}
