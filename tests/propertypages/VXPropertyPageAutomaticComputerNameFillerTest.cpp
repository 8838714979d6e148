// The automatic computer-name filler: the display name copied into an
// empty computer-name field as the focus moves into it, and the page that
// installs a filler each time its view appears.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageAutomaticComputerNameFiller.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::TextField;

// A window with the two fields and a third one to move the focus to.
class ComputerNameFilling : public testkit::ApplicationTest {
protected:
    // The fields join the window before the filler is made, because make() answers null for a
    // field that is in no window. A null filler stops the set-up here.
    void SetUp() override {
        window->setContentView(std::make_shared<platform::View>(platform::Rect{{0, 0}, {400, 200}}));
        for (const auto& field : {displayName, computerName, other}) {
            field->setFrameSize({200, 22});
            window->contentView()->addSubview(field);
        }
        filler = VXPropertyPageAutomaticComputerNameFiller::make(displayName, computerName);
        ASSERT_TRUE(filler);
    }
    void TearDown() override {
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }

    // The user types into a field.
    void type(const std::shared_ptr<TextField>& field, const std::string& text) {
        // The focus has to move first: keyDown() is sent to the window, not to a field, so the
        // text lands in whichever field is first responder.
        focus(field);
        window->keyDown(text);
    }
    // The focus moves into the field, and the application updates the
    // window after that event, as after any other.
    void focus(const std::shared_ptr<TextField>& field) {
        ASSERT_TRUE(window->makeFirstResponder(field));
        // No event passes through the application in these tests, so the update is sent by hand. A
        // test that moves the focus without this helper has to send it too.
        window->update();
    }

    std::shared_ptr<platform::Window> window = platform::create<platform::Window>(platform::Rect{{0, 0}, {400, 200}});
    std::shared_ptr<TextField> displayName = std::make_shared<TextField>();
    std::shared_ptr<TextField> computerName = std::make_shared<TextField>();
    std::shared_ptr<TextField> other = std::make_shared<TextField>();
    // Held for the whole test, since a filler stops listening once its last reference is gone.
    std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> filler;
};

TEST_F(ComputerNameFilling, EnteringTheEmptyComputerNameCopiesTheDisplayName) {
    type(displayName, "office-pc");
    focus(computerName);
    EXPECT_EQ(computerName->stringValue(), "office-pc");
    EXPECT_EQ(displayName->stringValue(), "office-pc");
}

// computerName is both the text the field starts with and the text expected after the focus has
// entered it.
struct UntouchedCase {
    std::string label;
    std::string displayName;
    std::string computerName;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.label; }

// The fixture itself takes no parameter, so WithParamInterface is mixed in here to give TEST_P its
// GetParam().
class ComputerNameLeftAlone : public ComputerNameFilling, public testing::WithParamInterface<UntouchedCase> {};

TEST_P(ComputerNameLeftAlone, WhenItHoldsTextOrThereIsNothingToCopy) {
    displayName->setStringValue(GetParam().displayName);
    computerName->setStringValue(GetParam().computerName);
    // Starting in the display name makes the next call a real move of the focus into the computer
    // name, which is the moment a copy could happen.
    focus(displayName);
    focus(computerName);
    EXPECT_EQ(computerName->stringValue(), GetParam().computerName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputerNameLeftAlone,
                         testing::Values(UntouchedCase{"ASpaceCountsAsText", "office", " "},
                                         UntouchedCase{"AComputerNameOfItsOwn", "office", "server"},
                                         UntouchedCase{"AnEmptyDisplayName", "", ""}),
                         testkit::NamedBy<&UntouchedCase::label>());

TEST_F(ComputerNameFilling, StayingInTheFieldCopiesOnceAndReenteringCopiesAgain) {
    type(displayName, "office");
    focus(computerName);
    ASSERT_EQ(computerName->stringValue(), "office");
    // The field is emptied while it keeps the focus. It is then ready to be filled again, and the
    // unmoved focus is what holds the copy back during the two updates.
    computerName->setStringValue("");
    window->update();
    window->update();
    EXPECT_EQ(computerName->stringValue(), "") << "the focus did not move, so nothing is copied again";
    focus(other);
    focus(computerName);
    EXPECT_EQ(computerName->stringValue(), "office");
}

// The copy is made once, on entry: "office" is taken over, and typing "home" afterwards changes
// the display name alone. The focus does not return to the computer name before the check.
TEST_F(ComputerNameFilling, ALaterDisplayNameDoesNotFollowIntoTheComputerName) {
    type(displayName, "office");
    focus(computerName);
    type(displayName, "home");
    EXPECT_EQ(computerName->stringValue(), "office");
}

// Both fields must share one window. A loose field is refused in either position, and it is still
// refused at the end, when it has a window but a different one from the display name's.
TEST_F(ComputerNameFilling, FieldsOutsideOneWindowGetNoFiller) {
    auto loose = std::make_shared<TextField>();
    EXPECT_FALSE(VXPropertyPageAutomaticComputerNameFiller::make(displayName, loose));
    EXPECT_FALSE(VXPropertyPageAutomaticComputerNameFiller::make(loose, computerName));
    auto otherWindow = platform::create<platform::Window>(platform::Rect{{0, 0}, {100, 100}});
    otherWindow->setContentView(std::make_shared<platform::View>());
    otherWindow->contentView()->addSubview(loose);
    EXPECT_FALSE(VXPropertyPageAutomaticComputerNameFiller::make(displayName, loose));
}

TEST_F(ComputerNameFilling, AFillerThatIsGoneNoLongerListens) {
    // This drops the fixture's reference, so the filler is destroyed before the first focus change
    // and the field stays empty.
    filler.reset();
    type(displayName, "office");
    focus(computerName);
    EXPECT_EQ(computerName->stringValue(), "");
}

// A connection page naming its two fields.
class ConnectionPage : public VXPropertyPageViewController {
public:
    ConnectionPage() : VXPropertyPageViewController(std::nullopt, platform::create<VXNilLogger>(), nullptr) {}
    void loadView() override {
        auto view = std::make_shared<platform::View>(platform::Rect{{0, 0}, {400, 200}});
        view->addSubview(display);
        view->addSubview(computer);
        setView(view);
    }
    // The overrides answer from plain members, so a test can change what the page reports between
    // two appearances.
    bool isAutomaticComputerNameFillerEnabled() const override { return enabled; }
    // A null answer stands for a page that does not name this field. The control itself stays in
    // the view.
    std::shared_ptr<TextField> displayNameField() const override { return withDisplayName ? display : nullptr; }
    std::shared_ptr<TextField> computerNameField() const override { return computer; }

    bool enabled = true;
    bool withDisplayName = true;
    std::shared_ptr<TextField> display = std::make_shared<TextField>();
    std::shared_ptr<TextField> computer = std::make_shared<TextField>();
};

TEST(VXPropertyPageViewControllerFiller, EveryAppearanceInstallsAFreshFillerWhileBothFieldsAreNamed) {
    auto page = std::make_shared<ConnectionPage>();
    auto window = platform::create<platform::Window>(platform::Rect{{0, 0}, {400, 200}});
    window->setContentViewController(page);
    window->orderFront();
    auto first = page->automaticComputerNameFiller();
    ASSERT_TRUE(first) << "installed when the view appeared";
    EXPECT_EQ(first->displayNameField(), page->display);
    window->orderOut();
    // Ordering the window out and to the front again counts as a new appearance of the view, with
    // the same page and the same fields.
    window->orderFront();
    auto second = page->automaticComputerNameFiller();
    ASSERT_TRUE(second);
    // The first filler is still held by the local variable, so its address cannot be reused and
    // the two pointers really show two objects.
    EXPECT_NE(second, first);

    // The page is asked again when its view appears, so each changed answer is followed by hiding
    // and showing the window. First a field is missing, then both are named but the filler is
    // switched off; neither replaces the second filler.
    page->withDisplayName = false;
    window->orderOut();
    window->orderFront();
    EXPECT_EQ(page->automaticComputerNameFiller(), second) << "without both fields the earlier filler stays";
    page->withDisplayName = true;
    page->enabled = false;
    window->orderOut();
    window->orderFront();
    EXPECT_EQ(page->automaticComputerNameFiller(), second);
    // This test has no fixture to tear the window down, so it orders it out itself.
    window->orderOut();
}

}  // namespace
