// The same kit from a GoogleTest program: the kit's main sends its failed
// checks to GoogleTest, and the fixtures and case names come with it.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <OrvexSDKKit/OrvexSDKKit.h>
#include <OrvexSDKKit/testing/WindowRobot.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

// The label names the case in test names and messages. The present flag picks which branch of the
// test runs, so it must agree with what SetUp puts in the window.
struct FieldCase {
    const char* label;
    const char* identifier;
    bool present;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const FieldCase& field, std::ostream* out) { *out << field.label; }

class PluginWindow : public testkit::ApplicationTest, public testing::WithParamInterface<FieldCase> {
protected:
    void SetUp() override {
        auto content = std::make_shared<platform::View>(platform::Rect{{0, 0}, {300, 100}});
        auto host = std::make_shared<platform::TextField>(platform::Rect{{10, 50}, {200, 22}});
        host->setIdentifier("gatewayHost");
        content->addSubview(host);
        window->setContentView(content);
    }
    // Made by the member initialiser, so it exists before SetUp gives it its content view.
    std::shared_ptr<platform::Window> window = platform::create<platform::Window>(platform::Rect{{0, 0}, {300, 100}});
};

TEST_P(PluginWindow, AMissingViewIsAFailureOfTheTestNamingTheWindowsViews) {
    testkit::WindowRobot robot(window);
    if (GetParam().present) {
        EXPECT_TRUE(robot.find(GetParam().identifier));
    } else {
        // Passes only if the lookup reports exactly one non-fatal failure whose text contains this
        // string; gatewayHost is listed although gatewayPort was asked for.
        EXPECT_NONFATAL_FAILURE(robot.find(GetParam().identifier), "TextField #gatewayHost");
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, PluginWindow,
                         testing::Values(FieldCase{"host", "gatewayHost", true},
                                         FieldCase{"port", "gatewayPort", false}),
                         testkit::NamedBy<&FieldCase::label>());

}  // namespace
