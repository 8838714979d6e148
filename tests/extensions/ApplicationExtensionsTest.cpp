/*
 * Checks three things built on the application object: how a named appearance reduces to plain
 * light or dark, how a theme is set and read back, and which window counts as frontmost. The theme
 * and window fixtures take the shared application, so a test acts on it and then reads the result
 * from the same object. A separately created application is used where a test registers its own
 * selectors. The window tests depend on the order in which windows are shown and made key.
 */
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

using platform::Appearance;
using platform::Application;
using platform::Window;

TEST(AppearanceExtensions, OnlyLightOrDark) {
    struct Case {
        std::shared_ptr<Appearance> appearance;
        const char* name;
        bool dark;
    };
    // The rows cover both plain names, two variants that must fold into them, and two custom
    // appearances. "Custom" has no list of names and ends up as aqua, while "CustomDark" lists
    // darkAqua second, so the match has to look past "Other".
    const Case cases[] = {
        {Appearance::named(Appearance::aqua), Appearance::aqua, false},
        {Appearance::named(Appearance::darkAqua), Appearance::darkAqua, true},
        {Appearance::named(Appearance::vibrantDark), Appearance::darkAqua, true},
        {Appearance::named(Appearance::accessibilityHighContrastVibrantLight), Appearance::aqua, false},
        {std::make_shared<Appearance>("Custom"), Appearance::aqua, false},
        {std::make_shared<Appearance>("CustomDark", std::vector<std::string>{"Other", Appearance::darkAqua}),
         Appearance::darkAqua, true},
    };
    for (const auto& c : cases) {
        // The appearance's own name is streamed because the expected name is shared by several
        // rows and would not identify the failing one.
        EXPECT_EQ(vx_nameButOnlyAquaOrDarkAqua(*c.appearance), c.name) << c.appearance->name();
        EXPECT_EQ(vx_isDark(*c.appearance), c.dark) << c.appearance->name();
    }
}

class Themes : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Application> app = Application::shared();
};

TEST_F(Themes, TheEffectiveThemeIsDarkOrLightNeverAutomatic) {
    // The second round starts with the explicit dark appearance left by the first. Choosing
    // automatic must therefore clear it to null before the effective theme can follow the system
    // again.
    for (bool systemDark : {false, true}) {
        app->setSystemAppearance(Appearance::named(systemDark ? Appearance::darkAqua : Appearance::aqua));
        vx_setUITheme(*app, VXUITheme::automatic);
        EXPECT_EQ(app->appearance(), nullptr);
        EXPECT_EQ(vx_effectiveUITheme(*app), systemDark ? VXUITheme::dark : VXUITheme::light);
        EXPECT_EQ(vx_hasDarkEffectiveAppearance(*app), systemDark);
        vx_setUITheme(*app, VXUITheme::light);
        EXPECT_EQ(vx_effectiveUITheme(*app), VXUITheme::light);
        vx_setUITheme(*app, VXUITheme::dark);
        EXPECT_EQ(vx_effectiveUITheme(*app), VXUITheme::dark);
        EXPECT_EQ(app->appearance(), Appearance::named(Appearance::darkAqua));
    }
}

TEST_F(Themes, AnUnknownThemeLeavesTheAppearanceAsItIs) {
    // Dark is set first so that a fallback to light or a reset to null would show up as a change.
    vx_setDarkAppearance(*app);
    vx_setUITheme(*app, static_cast<VXUITheme>(7));
    EXPECT_EQ(app->appearance(), Appearance::named(Appearance::darkAqua));
}

TEST_F(Themes, AnApplicationThatAnswersTheAppearanceMembersItselfIsHonoured) {
    auto own = platform::create<Application>();
    std::vector<std::string> received;
    for (const char* selector : {"vx_setAutomaticAppearance", "vx_setDarkAppearance", "vx_setLightAppearance"}) {
        // The selector is captured by value because the loop variable is gone by the time the
        // handler runs. The list is captured by reference and outlives the calls below.
        own->registerSelector(selector, [&, selector](const platform::Arguments&) {
            received.push_back(selector);
            return std::any{};
        });
    }
    // The themes are set in a different order from the registration above, so the recorded list
    // shows that the theme picks the selector.
    vx_setUITheme(*own, VXUITheme::dark);
    vx_setUITheme(*own, VXUITheme::light);
    vx_setUITheme(*own, VXUITheme::automatic);
    EXPECT_EQ(received,
              (std::vector<std::string>{"vx_setDarkAppearance", "vx_setLightAppearance", "vx_setAutomaticAppearance"}));
    // The handlers record the call and set nothing, so a null appearance shows that the built-in
    // setters did not run as well.
    EXPECT_EQ(own->appearance(), nullptr);
}

class FrontmostWindow : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Application> app = Application::shared();
};

// A window that refuses key status, used as a sheet so that its parent stays the key window.
class NeverKey : public Window {
public:
    using Window::Window;
    bool canBecomeKeyWindow() const override { return false; }
};

TEST_F(FrontmostWindow, NoneWithoutVisibleWindowsEvenWithAHiddenKeyWindow) {
    EXPECT_EQ(vx_frontmostWindow(*app), nullptr);
    auto hidden = platform::create<Window>();
    // Making a window key does not order it in, which gives a key window that is not visible.
    hidden->makeKeyWindow();
    ASSERT_EQ(app->keyWindow(), hidden);
    EXPECT_EQ(vx_frontmostWindow(*app), nullptr);
}

TEST_F(FrontmostWindow, TheVisibleKeyWindowComesFirst) {
    auto key = platform::create<Window>();
    auto front = platform::create<Window>();
    key->makeKeyAndOrderFront();
    // This window is ordered in front of the key window, so going by window order alone would give
    // the wrong answer.
    front->orderFront();
    EXPECT_EQ(vx_frontmostWindow(*app), key);
}

TEST_F(FrontmostWindow, AHiddenKeyWindowGivesWayToTheFirstVisibleOrderedWindow) {
    auto back = platform::create<Window>();
    auto front = platform::create<Window>();
    auto hiddenKey = platform::create<Window>();
    back->orderFront();
    front->orderFront();
    hiddenKey->makeKeyWindow();
    EXPECT_EQ(vx_frontmostWindow(*app), front);
}

TEST_F(FrontmostWindow, AWindowWithSheetsAnswersItsFirstSheet) {
    auto parent = platform::create<Window>();
    auto sheet = platform::create<NeverKey>();
    auto queued = platform::create<Window>();
    parent->makeKeyAndOrderFront();
    // The first sheet must be the answer although a second one is begun after it. The lookup
    // starts from the key parent and moves on to its sheets.
    parent->beginSheet(sheet);
    parent->beginSheet(queued);
    ASSERT_EQ(app->keyWindow(), parent) << "this sheet cannot take the keyboard";
    EXPECT_EQ(vx_frontmostWindow(*app), sheet);
}

}  // namespace
