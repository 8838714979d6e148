/*
 * Checks which screen counts as the main one: none without screens, the first without a key
 * window, else the one holding most of that window.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Screen.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::Rect;
using platform::Screen;

TEST(MainScreen, TheScreenWithMostOfTheKeyWindowElseTheFirst) {
    auto left = std::make_shared<Screen>(Rect{0, 0, 1000, 800}, Rect{0, 0, 1000, 775}, 2, "Left");
    auto right = std::make_shared<Screen>(Rect{1000, 0, 1000, 800}, Rect{1000, 0, 1000, 800}, 1, "Right");
    EXPECT_EQ(Screen::mainScreen(), nullptr);
    Screen::setScreens({left, right});
    EXPECT_EQ(Screen::mainScreen(), left);
    // Spans x from 900 to 1300, so 100 points lie on the left screen and 300 on the right.
    auto window = platform::create<platform::Window>(Rect{900, 100, 400, 300});
    window->makeKeyAndOrderFront();
    EXPECT_EQ(Screen::mainScreen(), right);
    window->setFrame({-500, 100, 100, 100});
    EXPECT_EQ(Screen::mainScreen(), left) << "a key window on no screen";
    window->orderOut();
    // The screen list is shared by the whole process, so it is emptied again for other tests.
    Screen::setScreens({});
    EXPECT_TRUE(Screen::screens().empty());
}

}  // namespace
