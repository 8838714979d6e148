/*
 * Builds picker objects from archive text and checks what comes out: the button ends up with the
 * same action as one created with a frame, while either controller ends the program. The archive
 * classes are registered before an archive is read, in the death tests within the statement that
 * is expected to die.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/discovery/VXComputerPickerButton.h>
#include <OrvexSDKKit/discovery/VXDiscoveryArchiveClasses.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ArchivedObjects.h>

using namespace platform;

class ArchivedComputerPickerButton : public testkit::ApplicationTest {};

TEST_F(ArchivedComputerPickerButton, IsSetUpAsOneMadeWithAFrame) {
    vx_registerDiscoveryArchiveClasses();
    // The archive names "other:" as the action on purpose, so the checks below show that the
    // button's own action wins over it.
    auto button = testkit::objectFromArchive<VXComputerPickerButton>(
        R"(VXComputerPickerButton { frame = rect(0, 0, 22, 22) title = "…" action = "other:" })");
    auto made = create<VXComputerPickerButton>(Rect{0, 0, 22, 22});
    // The cast is itself a check: any other kind of cell gives null, and the assertion then stops
    // the test before the title is read.
    auto cell = std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(button->cell());
    ASSERT_TRUE(cell) << "the accessory look, made from the archived button cell";
    EXPECT_EQ(cell->title(), "…");
    EXPECT_EQ(button->target(), button) << "its own target, whatever the archive says";
    EXPECT_EQ(button->action(), made->action());
    EXPECT_EQ(button->action(), VXComputerPickerButton::clickAction);
    EXPECT_EQ(button->settings(), nullptr);
}

class ArchivedComputerPickerDeathTest : public testing::TestWithParam<const char*> {};

TEST_P(ArchivedComputerPickerDeathTest, ControllersInAnArchiveStopTheProgram) {
    // This style starts the test program anew for the child process instead of only forking, so
    // threads already running here do not disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            vx_registerDiscoveryArchiveClasses();
            testkit::objectFromArchive<Object>(std::string(GetParam()) + " { }");
        },
        "init\\(coder:\\) has not been implemented");
}

INSTANTIATE_TEST_SUITE_P(Controllers, ArchivedComputerPickerDeathTest,
                         testing::Values("VXComputerPickerViewController", "VXComputerPickerWindowController"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
