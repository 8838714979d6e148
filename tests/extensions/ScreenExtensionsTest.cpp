/*
 * Checks the screen helpers: frames converted to a top-left origin, safe areas, display numbers,
 * shared scale factors and the choice of an outermost screen. Screens are built by hand and
 * installed with Screen::setScreens, which is global state that the helpers read, so a test must
 * install its list before asking. The first screen in the list serves as the primary one. Some
 * tests register a selector on a screen to show that the lookups prefer the screen's own answer to
 * the computed one.
 */
#include <OrvexSDKKit/extensions/ScreenExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>

namespace {

using platform::Rect;
using platform::Screen;
using platform::ScreenPtr;

ScreenPtr screen(Rect frame, Rect visible, double scale = 2, std::map<std::string, std::any> description = {},
                 platform::EdgeInsets insets = {}) {
    return std::make_shared<Screen>(frame, visible, scale, "Display", std::move(description), insets);
}

// The number is stored as a platform::Number under the screen number key, the form that
// vx_screenNumber can read.
ScreenPtr numbered(std::uint32_t number, Rect frame = {0, 0, 100, 100}) {
    return screen(frame, frame, 2, {{Screen::screenNumberKey, platform::Number(number)}});
}

// Each test sets its own screens; none are left for the next.
class Screens : public ::testing::Test {
protected:
    void TearDown() override { Screen::setScreens({}); }
};

TEST_F(Screens, TopLeftFramesTakeTheTopFromTheVisibleFrame) {
    auto primary = screen({0, 0, 1920, 1080}, {0, 0, 1920, 1055});
    auto beside = screen({1920, 0, 1440, 900}, {1920, 0, 1440, 875});
    auto above = screen({0, 1080, 1920, 1080}, {0, 1080, 1920, 1055});
    Screen::setScreens({primary, beside, above});
    // The primary screen is returned unchanged. The calculation used for the others would give it
    // y = 1080 - 1055 = 25.
    EXPECT_EQ(vx_topLeftFrame(*primary), (Rect{0, 0, 1920, 1080})) << "the primary screen as it is";
    // The new y is the primary's full height less the top of this screen's visible frame: 1080 -
    // (0 + 875) = 205. The size stays that of the full frame, 900 high and not 875.
    EXPECT_EQ(vx_topLeftFrame(*beside), (Rect{1920, 205, 1440, 900}));
    // Same calculation: 1080 - (1080 + 1055) = -1055. This is the smallest y of the three, which
    // makes it the screen at the top position.
    EXPECT_EQ(vx_topLeftFrame(*above), (Rect{0, -1055, 1920, 1080}));
    EXPECT_EQ(VXNSScreen::vx_screenAtTopPosition(), above);
    EXPECT_EQ(vx_topLeftFrame(*screen({0, 0, 10, 10}, {0, 0, 10, 10})), Rect{}) << "not in the list";
}

TEST_F(Screens, AScreenThatAnswersItsTopLeftFrameItselfIsHonoured) {
    auto primary = screen({0, 0, 1920, 1080}, {0, 0, 1920, 1055});
    auto other = screen({1920, 0, 1440, 900}, {1920, 0, 1440, 875});
    // Computed from its frames, this screen would get y = 205 and lose to the primary at 0. It can
    // only win through the registered answer, whose y is -5.
    other->registerSelector("vx_topLeftFrame", [](const platform::Arguments&) { return std::any(Rect{0, -5, 1, 1}); });
    Screen::setScreens({primary, other});
    EXPECT_EQ(VXNSScreen::vx_screenAtTopPosition(), other);
}

TEST_F(Screens, SafeFrameAndNames) {
    auto notched = screen({0, 0, 1512, 982}, {0, 0, 1512, 950}, 2, {}, {32, 0, 0, 0});
    // The insets run top, left, bottom, right. Taking 32 off the top shortens the height from 982
    // to 950 and leaves the origin alone, since y grows upwards here.
    EXPECT_EQ(vx_safeFrame(*notched), (Rect{0, 0, 1512, 950}));
    auto framed = screen({100, 200, 50, 40}, {100, 200, 50, 40}, 1, {}, {1, 2, 3, 4});
    // Left 2 and bottom 3 move the origin to 102, 203. The width loses 2 + 4 and the height 1 + 3,
    // giving 44 by 36.
    EXPECT_EQ(vx_safeFrame(*framed), (Rect{102, 203, 44, 36}));
    EXPECT_EQ(vx_screenName(*framed), "Display");
}

TEST_F(Screens, ScreenNumbersFromTheDeviceDescription) {
    EXPECT_EQ(vx_screenNumber(*numbered(69733382)), 69733382u);
    EXPECT_EQ(vx_screenNumber(*screen({}, {})), 0u) << "no entry";
    // A string under the key is not parsed, even when it holds digits, and counts as no number.
    EXPECT_EQ(vx_screenNumber(*screen({}, {}, 1, {{Screen::screenNumberKey, std::string("1")}})), 0u) << "no number";

    auto unnumbered = screen({0, 0, 10, 10}, {0, 0, 10, 10});
    auto first = numbered(1), second = numbered(2), again = numbered(2);
    Screen::setScreens({first, second, unnumbered, again});
    // Two screens carry number 2, and the earlier one in the list is returned.
    EXPECT_EQ(VXNSScreen::vx_screenWithDisplayID(2), second);
    // A screen without an entry reads as 0, so looking up 0 finds it.
    EXPECT_EQ(VXNSScreen::vx_screenWithDisplayID(0), unnumbered);
    EXPECT_EQ(VXNSScreen::vx_screenWithDisplayID(3), nullptr);
    // The description still says 1, but the registered answer makes this screen match 2 ahead of
    // the second one.
    first->registerSelector("vx_screenNumber", [](const platform::Arguments&) { return std::any(std::uint32_t{2}); });
    EXPECT_EQ(VXNSScreen::vx_screenWithDisplayID(2), first);
}

TEST_F(Screens, BackingScaleFactorsAsASet) {
    const struct {
        std::vector<double> scales;
        bool same;
    } cases[] = {{{}, false}, {{2}, true}, {{2, 2}, true}, {{2, 1}, false}, {{1, 2, 1}, false}};
    for (const auto& c : cases) {
        std::vector<ScreenPtr> screens;
        for (double scale : c.scales) screens.push_back(screen({0, 0, 10, 10}, {0, 0, 10, 10}, scale));
        Screen::setScreens(screens);
        EXPECT_EQ(VXNSScreen::vx_allScreensHaveSameBackingScaleFactor(), c.same) << c.scales.size();
    }
}

TEST_F(Screens, ChoosingScreensKeepsTheFirstOnATie) {
    // No screens are installed yet, so each choice gives null and the combined frame is the empty
    // rectangle.
    EXPECT_EQ(VXNSScreen::vx_leftMostScreen(), nullptr);
    EXPECT_EQ(VXNSScreen::vx_screenAtTopPosition(), nullptr);
    EXPECT_EQ(VXNSScreen::vx_highestScreen(), nullptr);
    EXPECT_EQ(VXNSScreen::vx_lowestScreen(), nullptr);
    EXPECT_EQ(VXNSScreen::vx_frameOfAllScreens(), Rect{});

    auto primary = screen({0, 0, 1920, 1080}, {0, 0, 1920, 1055});
    auto left = screen({-1440, 100, 1440, 900}, {-1440, 100, 1440, 900});
    auto alsoLeft = screen({-1440, -800, 1440, 900}, {-1440, -800, 1440, 900});
    auto tall = screen({1920, 0, 1080, 1920}, {1920, 0, 1080, 1920});
    Screen::setScreens({primary, left, alsoLeft, tall});
    EXPECT_EQ(VXNSScreen::vx_leftMostScreen(), left);
    // Highest and lowest go by the height of the frame, not by position. The tall screen wins with
    // 1920. The two screens of height 900 tie for lowest and the first listed is taken, although
    // the other one sits further down.
    EXPECT_EQ(VXNSScreen::vx_highestScreen(), tall);
    EXPECT_EQ(VXNSScreen::vx_lowestScreen(), left);
    // The union runs from x = -1440 to 1920 + 1080 = 3000 and from y = -800 to 1920, hence 4440 by
    // 2720.
    EXPECT_EQ(VXNSScreen::vx_frameOfAllScreens(), (Rect{-1440, -800, 4440, 2720}));
}

TEST_F(Screens, TheMainScreenGivesTheScaleBitmapsAreMadeAt) {
    // The scales differ so that the result shows which screen was asked: the first in the list.
    Screen::setScreens({screen({0, 0, 10, 10}, {0, 0, 10, 10}, 3), screen({10, 0, 10, 10}, {10, 0, 10, 10}, 1)});
    EXPECT_EQ(platform::mainScreenBackingScaleFactor(), 3);
    Screen::setScreens({});
    EXPECT_EQ(platform::mainScreenBackingScaleFactor(), std::nullopt);
}

}  // namespace
