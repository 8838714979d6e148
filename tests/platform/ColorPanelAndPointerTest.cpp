/*
 * Checks how a user's choices and pointer moves reach the objects that asked for them, and how
 * colours go through a pasteboard. The colour panel tests share one panel through a fixture, which
 * closes open popovers and drops the panel afterwards so that no target, mode or observer leaks
 * into the next test. The pointer and event queue tests feed a window by hand and read back what
 * arrived. The last tests need no window: they write, read and shade colours directly.
 */
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

class ColorPanels : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        for (const auto& popover : Popover::shownPopovers()) popover->close();
        // The reset runs before the base class tears down, so the next test starts with no shared
        // panel, as the first test here expects.
        ColorPanel::resetSharedColorPanel();
        testkit::ApplicationTest::TearDown();
    }
};

TEST_F(ColorPanels, AreMadeOnceAndTellObserversOfEveryAssignment) {
    EXPECT_FALSE(ColorPanel::sharedColorPanelExists());
    auto panel = ColorPanel::shared();
    EXPECT_EQ(ColorPanel::shared(), panel);
    std::vector<ColorPtr> heard;
    auto id = panel->addColorObserver([&](const ColorPtr& color) { heard.push_back(color); });
    panel->setColor(Color::red());
    // The same colour is assigned again on purpose: observers hear assignments, not changes, so
    // two equal ones count as 2.
    panel->setColor(Color::red());
    EXPECT_EQ(heard.size(), 2u);
    panel->removeColorObserver(id);
    panel->setColor(Color::blue());
    EXPECT_EQ(heard.size(), 2u);
    ColorPanel::resetSharedColorPanel();
    // The local pointer still refers to the old panel here. The answer is about the shared slot,
    // not about whether a panel object is still alive.
    EXPECT_FALSE(ColorPanel::sharedColorPanelExists());
}

TEST_F(ColorPanels, SendTheUsersColourToTheTargetElseAlongTheResponderChain) {
    auto panel = ColorPanel::shared();
    auto target = std::make_shared<testkit::ActionCounter>("takeColor:");
    panel->setTarget(target);
    panel->setAction("takeColor:");
    panel->userChoosesColor(Color::green());
    EXPECT_EQ(target->count, 1);
    EXPECT_EQ(target->lastSender, panel);

    panel->setTarget(nullptr);
    auto window = create<Window>(Rect{0, 0, 100, 100});
    struct Focusable : View {
        using View::View;
        // Accepting first responder status lets the window focus this view below, which puts its
        // handler on the responder chain.
        bool acceptsFirstResponder() const override { return true; }
    };
    auto content = std::make_shared<Focusable>(Rect{0, 0, 100, 100});
    window->setContentView(content);
    content->registerSelector("changeColor:", [&](const Arguments&) {
        // The handler raises the counter the first half used, so one more delivery takes it from 1
        // to 2.
        ++target->count;
        return std::any{};
    });
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(content);
    panel->userChoosesColor(Color::yellow());
    EXPECT_EQ(target->count, 2);
    EXPECT_TRUE(colorsEqual(panel->color(), Color::yellow()));
}

TEST_F(ColorPanels, SwitchModesThroughTheirToolbarItems) {
    auto panel = ColorPanel::shared();
    const auto& items = panel->toolbar()->items();
    ASSERT_GE(items.size(), 2u);
    // Does what a click on the second item would do: its own action goes to its own target, with
    // the item as the sender.
    items[1]->target()->perform(items[1]->action(), {std::static_pointer_cast<Object>(items[1])});
    EXPECT_EQ(panel->mode(), ColorPanel::Mode::rgb);
    EXPECT_EQ(panel->toolbar()->selectedItemIdentifier(), items[1]->itemIdentifier());
}

TEST(Pointers, ReachTheOwnersOfTheAreasTheyLeaveAndEnter) {
    struct Owner : View {
        std::vector<std::string> heard;
        void mouseEntered(const Event& event) override { heard.push_back("in " + name(event)); }
        void mouseExited(const Event& event) override { heard.push_back("out " + name(event)); }
        static std::string name(const Event& event) {
            // The cast needs exactly a std::string, which is why the area helper wraps its const
            // char* before storing it.
            return std::any_cast<std::string>(event.trackingArea()->userInfo().at("name"));
        }
    };
    auto window = create<Window>(Rect{0, 0, 100, 100});
    auto content = std::make_shared<View>(Rect{0, 0, 100, 100});
    window->setContentView(content);
    auto owner = std::make_shared<Owner>();
    owner->setFrame({10, 10, 50, 50});
    content->addSubview(owner);
    auto area = [&](Rect rect, const char* name, TrackingArea::Options options) {
        owner->addTrackingArea(
            std::make_shared<TrackingArea>(rect, options, owner, TrackingArea::UserInfo{{"name", std::string(name)}}));
    };
    area({0, 0, 10, 10}, "a", TrackingArea::mouseEnteredAndExited);
    area({20, 0, 10, 10}, "b", TrackingArea::mouseEnteredAndExited);
    area({0, 0, 50, 50}, "moves only", TrackingArea::mouseMoved);
    // Area rectangles are in the owner's coordinates, and its frame starts at (10, 10). Window
    // point (15, 15) is therefore (5, 5), inside "a", and (35, 15) is (25, 5), inside "b". Both
    // points also lie in "moves only", which adds nothing to the list because it asks for moves
    // alone.
    window->userMovesPointer({15, 15});
    window->userMovesPointer({35, 15});
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"in a", "out a", "in b"}));
    owner->setHidden(true);
    // The pointer leaves "b" while the owner is hidden, and no "out b" follows, so the count stays
    // at 3.
    window->userMovesPointer({0, 0});
    EXPECT_EQ(owner->heard.size(), 3u);
}

TEST(EventQueues, HandOutTheFirstMatchingEventAndKeepTheRest) {
    auto window = create<Window>(Rect{0, 0, 100, 100});
    window->postEvent(Event::mouseEvent(Event::Type::mouseMoved, {1, 1}, 0, 0, 0, 0, 0, 0));
    window->postEvent(Event::mouseEvent(Event::Type::leftMouseDragged, {2, 2}, 0, 0, 0, 0, 0, 0));
    // The queued move comes first but is not in the mask, so it is passed over and stays as the
    // one pending event.
    auto event = window->nextEventMatchingMask(Event::leftMouseUpMask | Event::leftMouseDraggedMask);
    EXPECT_EQ(event->type(), Event::Type::leftMouseDragged);
    EXPECT_EQ(window->mouseLocationOutsideOfEventStream(), (Point{2, 2}));
    EXPECT_EQ(window->pendingEventCount(), 1u);
    // With only the move left, asking for a button release ends the process instead of returning
    // null. The death test runs the call in a child process, so this window is untouched.
    EXPECT_DEATH(window->nextEventMatchingMask(Event::leftMouseUpMask), "no matching event is queued");
}

TEST(PasteboardColours, TravelAsSRGBTextAndRefuseAnythingElse) {
    auto pasteboard = std::make_shared<Pasteboard>("colours");
    EXPECT_FALSE(pasteboard->canReadColor());
    ASSERT_TRUE(pasteboard->writeColor(*Color::sRGB(0.1, 0.2, 0.3, 0.5)));
    EXPECT_TRUE(colorsEqual(pasteboard->readColor(), Color::sRGB(0.1, 0.2, 0.3, 0.5)));
    EXPECT_FALSE(pasteboard->writeColor(*Color::pattern(std::make_shared<Image>(Size{2, 2}))));
    // These cover too few and too many components, a NaN, a negative value, trailing text and a
    // wrong space name. The reader is stricter than Color::sRGB, which accepts values outside 0 to
    // 1.
    for (const char* bytes : {"", "sRGB", "sRGB 1 1 1", "sRGB 1 1 1 1 1", "sRGB 1 1 nan 1", "sRGB -1 0 0 1",
                              "sRGB 0 0 0 1x", "RGB 0 0 0 1"})
        EXPECT_FALSE(Color::withPasteboardPropertyList(Data::fromString(bytes))) << bytes;
}

TEST(Shadows, DarkenTowardsBlackAndKeepTheOpacity) {
    // A level of 0.35 keeps 0.65 of each colour component: 1 becomes 0.65 and 0.5 becomes 0.325,
    // while alpha stays 0.8.
    auto shadow = Color::sRGB(1, 0.5, 0, 0.8)->shadowWithLevel(0.35)->sRGBComponents();
    ASSERT_TRUE(shadow);
    EXPECT_DOUBLE_EQ(shadow->red, 0.65);
    EXPECT_DOUBLE_EQ(shadow->green, 0.325);
    EXPECT_DOUBLE_EQ(shadow->alpha, 0.8);
    EXPECT_FALSE(Color::pattern(std::make_shared<Image>(Size{2, 2}))->shadowWithLevel(0.35));
}

}  // namespace
