// The robot and the outline on a small form: they find views by identifier
// and by text, type through the window, and never show a secret.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/ViewOutline.h>
#include <OrvexSDKKit/testing/WindowRobot.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

// A window with two text fields and a button, built anew for each test. The server field and the
// button have a plain identifier and the password field just an accessibility identifier, so
// lookups cover both kinds.
class Form : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window->setTitle("Server");
        auto content = std::make_shared<platform::View>(platform::Rect{{0, 0}, {400, 200}});
        server->setIdentifier("server");
        server->setStringValue("office");
        password->setAccessibilityIdentifier("password");
        password->setStringValue("hunter22");
        save->setTitle("Save");
        save->setIdentifier("save");
        save->setTarget(presses);
        save->setAction("save:");
        content->addSubview(server);
        content->addSubview(password);
        content->addSubview(save);
        window->setContentView(content);
        window->orderFront();
    }
    void TearDown() override {
        // Takes the window off the screen before the base class cleans up.
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }

    std::shared_ptr<platform::Window> window = platform::create<platform::Window>(platform::Rect{{0, 0}, {400, 200}});
    std::shared_ptr<platform::TextField> server = std::make_shared<platform::TextField>(
        platform::Rect{{20, 150}, {200, 22}});
    std::shared_ptr<platform::SecureTextField> password = std::make_shared<platform::SecureTextField>(
        platform::Rect{{20, 120}, {200, 22}});
    std::shared_ptr<platform::Button> save = std::make_shared<platform::Button>(platform::Rect{{300, 20}, {80, 32}});
    std::shared_ptr<testkit::ActionCounter> presses = std::make_shared<testkit::ActionCounter>("save:");
    // Must stay below window, because members are initialised in declaration order.
    testkit::WindowRobot robot{window};
};

TEST_F(Form, TypingIntoAFocusedFieldReplacesWhatItHeld) {
    ASSERT_TRUE(robot.focus("server"));
    EXPECT_TRUE(robot.isFocused("server"));
    EXPECT_FALSE(robot.isFocused("password"));
    // The field held "office". A result of "officehome" would mean that the old text was kept.
    robot.type("home");
    // The value is read after the edit has ended, which also takes the focus away from the field.
    ASSERT_TRUE(robot.endEditing());
    EXPECT_EQ(server->stringValue(), "home");
    EXPECT_EQ(robot.textOf("server"), "home");
    EXPECT_FALSE(robot.isFocused("server"));
}

TEST_F(Form, ViewsAreFoundByEitherIdentifierAndByWhatTheyShow) {
    EXPECT_EQ(robot.field("password"), password);
    EXPECT_EQ(robot.button("save"), save);
    // findText matches the value of a field as well as the title of a button.
    EXPECT_EQ(robot.findText("office"), server);
    EXPECT_EQ(robot.findText("Save"), save);
    EXPECT_TRUE(robot.exists("server"));
    // exists answers false without reporting a failure, so it suits checks for absence; find
    // reports one, as a test below shows.
    EXPECT_FALSE(robot.exists("port"));
}

TEST_F(Form, ASecureFieldIsNeverFoundByItsSecret) {
    // The robot's complaint must be the one failure. If it returned the field, the inner
    // comparison would add a second and the check would fail.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(robot.findText("hunter22"), nullptr), "no view showing");
}

TEST_F(Form, AViewThatIsNotThereFailsWithTheOutline) {
    // The message carries the outline, so a search for a missing view names those that are there.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(robot.find("port"), nullptr), "TextField #server");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(robot.click("port")), "no view \"port\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(robot.clickButtonTitled("Cancel")), "no button titled \"Cancel\"");
    // The server field exists but is not a button, and button reports that rather than returning a
    // view of another type.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(robot.button("server"), nullptr), "no button under \"server\"");
}

TEST_F(Form, TheOutlineShowsTextsTitlesAndFocusButSecretsByLengthOnly) {
    ASSERT_TRUE(robot.focus("password"));
    robot.type("s3cret!");
    // Taken while the edit is still open, when the typed text is also in the field editor.
    const auto outline = testkit::outlineOfWindow(*window);
    EXPECT_EQ(outline.find("hunter22"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("s3cret"), std::string::npos) << "not from the field editor either:\n" << outline;
    EXPECT_NE(outline.find("Window \"Server\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("TextField #server [20 150 200 22] \"office\""), std::string::npos) << outline;
    // "s3cret!" has 7 characters and the initial "hunter22" has 8, so the length shows that the
    // outline follows the typing.
    EXPECT_NE(outline.find("SecureTextField #password [20 120 200 22] secret of 7 characters"), std::string::npos)
        << outline;
    EXPECT_NE(outline.find("(focused)"), std::string::npos) << outline;
    EXPECT_NE(outline.find("Button #save [300 20 80 32] \"Save\""), std::string::npos) << outline;
}

TEST_F(Form, TheOutlineTellsHiddenAndDisabledViews) {
    server->setHidden(true);
    save->setEnabled(false);
    const auto outline = testkit::outlineOfView(*window->contentView());
    EXPECT_NE(outline.find("\"office\" (hidden)"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"Save\" (disabled)"), std::string::npos) << outline;
    // With a start position of 0, rfind can match at the very beginning alone, so this tests a
    // prefix.
    EXPECT_EQ(outline.rfind("View [0 0 400 200]", 0), 0u) << outline;
}

TEST_F(Form, ClickingAButtonPressesIt) {
    EXPECT_TRUE(robot.click("save"));
    EXPECT_TRUE(robot.clickButtonTitled("Save"));
    // One press came by identifier and one by title, and both reached the target.
    EXPECT_EQ(presses->count, 2);
}

}  // namespace
