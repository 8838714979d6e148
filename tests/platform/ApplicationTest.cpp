/*
 * Exercises window ordering, sheets, appearance inheritance and system version checks against the
 * one application returned by Application::shared(). The window tests create their windows with
 * platform::create, drive them with ordering or sheet calls, and read the outcome back from both
 * the windows and the application. Because that application is shared, exact checks of the window
 * list, the roles and the starting appearance hold only when a test begins without leftovers from
 * an earlier one. Local shared_ptr variables keep the windows alive for as long as a test needs
 * them.
 */
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace {

using platform::Appearance;
using platform::Application;
using platform::ModalResponse;
using platform::Window;

class WindowOrdering : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Application> app = Application::shared();
};

class NeverKey : public Window {
public:
    using Window::Window;
    // Refuses the key role only. The main role is left as Window has it, which lets a test see key
    // and main go to two different windows.
    bool canBecomeKeyWindow() const override { return false; }
};

TEST_F(WindowOrdering, OrderingInPutsAWindowInFrontAndMakesItKeyAndMain) {
    auto back = platform::create<Window>();
    auto front = platform::create<Window>();
    back->makeKeyAndOrderFront();
    front->makeKeyAndOrderFront();
    EXPECT_EQ(app->orderedWindows(), (std::vector<std::shared_ptr<Window>>{front, back}));
    EXPECT_TRUE(front->isKeyWindow());
    EXPECT_TRUE(front->isMainWindow());
    EXPECT_FALSE(back->isKeyWindow());
    // Moves back to the front of the list while the key role stays where it was, so list order and
    // keyboard focus have to be tracked separately.
    back->orderFront();
    EXPECT_EQ(app->orderedWindows().front(), back);
    EXPECT_TRUE(front->isKeyWindow()) << "ordering in alone does not take the keyboard";
}

TEST_F(WindowOrdering, HidingTheKeyWindowHandsTheRolesToTheFrontmostVisibleWindowThatCanTakeThem) {
    auto hidden = platform::create<Window>();
    auto panel = platform::create<NeverKey>();
    auto document = platform::create<Window>();
    auto key = platform::create<Window>();
    // The call order builds the stack. Once hidden has come and gone and key is in front, it reads
    // key, panel, document from front to back. Ordering key out leaves panel, document: the search
    // for a key window skips panel and takes document, while main goes to panel.
    document->makeKeyAndOrderFront();
    panel->makeKeyAndOrderFront();
    hidden->makeKeyAndOrderFront();
    hidden->orderOut();
    key->makeKeyAndOrderFront();
    key->orderOut();
    EXPECT_EQ(app->keyWindow(), document) << "the panel in front cannot become key, the hidden window is not visible";
    EXPECT_EQ(app->mainWindow(), panel);
    // With no visible window left, both roles become empty instead of staying with their last
    // holder.
    document->orderOut();
    panel->orderOut();
    EXPECT_EQ(app->keyWindow(), nullptr);
    EXPECT_EQ(app->mainWindow(), nullptr);
}

TEST_F(WindowOrdering, AWindowCanBeKeyWithoutBeingVisible) {
    auto window = platform::create<Window>();
    window->makeKeyWindow();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isVisible());
    auto panel = platform::create<NeverKey>();
    // A refused request leaves the current key window in place; it does not clear the role.
    panel->makeKeyWindow();
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(WindowOrdering, WindowsTheTestLetsGoOfLeaveTheApplication) {
    auto kept = platform::create<Window>();
    kept->makeKeyAndOrderFront();
    // The only shared_ptr to this window is a temporary that dies at the semicolon, so the
    // application's list must not keep windows alive. The key role is then empty: unlike orderOut,
    // destruction does not pass it to kept, although kept is visible.
    platform::create<Window>()->makeKeyAndOrderFront();
    EXPECT_EQ(app->orderedWindows(), (std::vector<std::shared_ptr<Window>>{kept}));
    EXPECT_EQ(app->keyWindow(), nullptr);
}

TEST_F(WindowOrdering, WindowNumbersAreDistinct) {
    auto first = platform::create<Window>();
    auto second = platform::create<Window>();
    EXPECT_GT(first->windowNumber(), 0);
    EXPECT_NE(first->windowNumber(), second->windowNumber());
}

class Sheets : public testkit::ApplicationTest {};

TEST_F(Sheets, ASheetComesUpKeyAndEndsWithItsCode) {
    auto parent = platform::create<Window>();
    auto sheet = platform::create<Window>();
    parent->makeKeyAndOrderFront();
    // Empty until the handler runs, which tells "not called yet" apart from every response code.
    std::optional<ModalResponse> answer;
    parent->beginSheet(sheet, [&](ModalResponse code) { answer = code; });
    EXPECT_EQ(parent->attachedSheet(), sheet);
    EXPECT_EQ(sheet->sheetParent(), parent);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isKeyWindow());
    EXPECT_FALSE(answer);
    // The handler runs before endSheet returns, so the answer can be read on the next line.
    parent->endSheet(sheet, ModalResponse::OK);
    EXPECT_EQ(answer, ModalResponse::OK);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(sheet->isSheet());
    EXPECT_TRUE(parent->sheets().empty());
    EXPECT_TRUE(parent->isKeyWindow());
}

TEST_F(Sheets, ALaterSheetWaitsForTheFirstToEnd) {
    auto parent = platform::create<Window>();
    auto first = platform::create<Window>();
    auto second = platform::create<Window>();
    parent->makeKeyAndOrderFront();
    parent->beginSheet(first);
    // Both sheets are listed in the order they were begun, but only the first is shown. Ending it
    // is what brings up the second and makes it key.
    parent->beginSheet(second);
    EXPECT_EQ(parent->sheets(), (std::vector<std::shared_ptr<Window>>{first, second}));
    EXPECT_FALSE(second->isVisible());
    parent->endSheet(first);
    EXPECT_EQ(parent->attachedSheet(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->isKeyWindow());
}

TEST_F(Sheets, EndingASheetThatIsNotAttachedDoesNothing) {
    auto parent = platform::create<Window>();
    auto stranger = platform::create<Window>();
    bool ran = false;
    auto other = platform::create<Window>();
    other->beginSheet(stranger, [&](ModalResponse) { ran = true; });
    // stranger is a sheet, but of other, so parent must neither run its handler nor detach it.
    parent->endSheet(stranger);
    EXPECT_FALSE(ran);
    EXPECT_EQ(stranger->sheetParent(), other);
}

class Appearances : public testkit::ApplicationTest {
protected:
    std::shared_ptr<Application> app = Application::shared();
    // The checks compare pointers, so they pass only when the application or window reports this
    // very object.
    std::shared_ptr<Appearance> dark = Appearance::named(Appearance::darkAqua);
    std::shared_ptr<Appearance> light = Appearance::named(Appearance::aqua);
};

TEST_F(Appearances, TheApplicationFollowsTheSystemUntilItHasItsOwn) {
    EXPECT_EQ(app->effectiveAppearance(), light);
    app->setSystemAppearance(dark);
    EXPECT_EQ(app->effectiveAppearance(), dark);
    app->setAppearance(light);
    EXPECT_EQ(app->effectiveAppearance(), light);
    // Null removes the application's own appearance, and the dark system one set earlier shows
    // through again.
    app->setAppearance(nullptr);
    EXPECT_EQ(app->effectiveAppearance(), dark);
}

TEST_F(Appearances, WindowsAndSheetsInheritUnlessTheyHaveTheirOwn) {
    auto parent = platform::create<Window>();
    auto sheet = platform::create<Window>();
    parent->beginSheet(sheet);
    // Set after the sheet has begun, so the value is looked up when asked for: the sheet's own
    // first, then its parent's, then the application's.
    app->setSystemAppearance(dark);
    EXPECT_EQ(sheet->effectiveAppearance(), dark);
    parent->setAppearance(light);
    EXPECT_EQ(sheet->effectiveAppearance(), light);
    sheet->setAppearance(dark);
    EXPECT_EQ(sheet->effectiveAppearance(), dark);
}

TEST_F(Appearances, DynamicColoursResolveAgainstTheApplication) {
    auto label = platform::Color::label();
    // Read before the switch. The same colour object must later give other components, so it
    // resolves on each read.
    auto inLight = label->sRGBComponents();
    app->setSystemAppearance(dark);
    EXPECT_EQ(label->sRGBComponents(), label->resolved(*dark)->sRGBComponents());
    EXPECT_NE(label->sRGBComponents(), inLight);
}

class SystemVersion : public testkit::ApplicationTest {};

TEST_F(SystemVersion, ComparesPartByPart) {
    auto app = Application::shared();
    // Against 26.4.0, 15.4 passes on the first part alone and 26.4 passes as equal. 26.4.1 fails
    // on the third part, and 27 on the first.
    app->setSystemVersion({26, 4, 0});
    EXPECT_TRUE(app->isSystemVersionAtLeast(15, 4));
    EXPECT_TRUE(app->isSystemVersionAtLeast(26, 4));
    EXPECT_FALSE(app->isSystemVersionAtLeast(26, 4, 1));
    EXPECT_FALSE(app->isSystemVersionAtLeast(27));
}

}  // namespace
