/*
 * Checks a row of colour dots that serves as the view of a menu item. The pointer's position
 * decides which dot is hovered and selected, and releasing the mouse on a dot sends the menu
 * item's action and closes the menu. The fixture puts one view into a test window and into a menu
 * item, and while the menu is open the view sits in the menu's own window, so the helpers ask the
 * view for its window each time. Drawing is judged by recorded operations, whose order and sizes
 * the tests rely on.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerMenuItemView.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>

#include "ColorUITestSupport.h"
#include <OrvexSDKKit/testing/ActionCounter.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using MenuColor = VXColorPickerMenuItemColor;
using platform::Rect;

namespace colouruitests {
namespace {

// Answers with a raw number instead of an enumerator, so a test can also return a value that
// stands for no colour.
struct CurrentColour : VXColorPickerMenuItemViewDelegate {
    std::int64_t raw = 0;
    std::int64_t selectedColorOfColorPickerMenuItemView(VXColorPickerMenuItemView&) override { return raw; }
};

// The view in a menu item of a menu, inside a window the pointer moves in.
class MenuItemViews : public ColorUITest {
protected:
    void SetUp() override {
        view = platform::create<VXColorPickerMenuItemView>(Rect{{0, 0}, VXColorPickerMenuItemView::recommendedSize});
        window = windowWith(view, {0, 0, 192, 26});
        item = std::make_shared<platform::MenuItem>("Label", "");
        item->setView(view);
        menu->addItem(item);
    }

    // Moves the pointer to a point of the view in the window that shows it:
    // the menu's own while the menu is open.
    void pointAt(platform::Point inView) {
        auto shown = view->window();
        // A null view converts the point to window coordinates, which the window's pointer needs.
        shown->userMovesPointer(view->convertPointToView(inView, nullptr));
    }

    // Moves the pointer to the centre of the dot.
    void hover(MenuColor color) {
        const auto dot = VXColorPickerMenuItemView::dotRect(color);
        pointAt({dot.midX(), dot.midY()});
    }

    // The user releases the mouse in the open menu; returns whether the
    // menu was closed by it.
    bool clickWhileTracking(const std::function<void()>& pointerMoves) {
        bool ended = false;
        // The user's part is arranged before the menu opens, because it runs inside
        // popUpContextMenu(), which returns after tracking has ended.
        platform::Application::shared()->user().will(platform::actInOpenMenu([&](platform::Menu& open) {
            pointerMoves();
            view->mouseUp(
                *mouse(platform::Event::Type::leftMouseUp, view->window()->mouseLocationOutsideOfEventStream()));
            // Read while the menu is still handling the release. After popUpContextMenu() returns,
            // the menu is closed in either case and the difference would be lost.
            ended = !open.isTracking();
        }));
        platform::Menu::popUpContextMenu(menu, mouse(platform::Event::Type::rightMouseDown, {5, 5}), view, nullptr);
        return ended;
    }

    std::shared_ptr<platform::Menu> menu = std::make_shared<platform::Menu>("Labels");
    std::shared_ptr<platform::MenuItem> item;
    VXColorPickerMenuItemViewPtr view;
    std::shared_ptr<platform::Window> window;
};

TEST_F(MenuItemViews, OfferEightColoursInARow) {
    const auto& cases = VXColorPickerMenuItemColorAllCases();
    ASSERT_EQ(cases.size(), 8u);
    // None stands apart, 24 points before Red. From Red on the dots follow in steps of 19, for
    // example 44, 63, 82.
    const double lefts[] = {20, 44, 63, 82, 101, 120, 139, 158};
    const char* names[] = {"None", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray"};
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(static_cast<std::size_t>(cases[index]), index);
        EXPECT_EQ(VXColorPickerMenuItemColorDescription(cases[index]), names[index]);
        EXPECT_EQ(VXColorPickerMenuItemView::dotRect(cases[index]), (Rect{lefts[index], 8, 16, 16}));
        const auto& area = view->trackingAreas().at(index);
        EXPECT_EQ(area->options(), 0x4C1u);
        // The tracking area carries the colour's raw value under trackerKey. any_cast needs the
        // exact type, so a plain int stored there would throw.
        EXPECT_EQ(std::any_cast<std::int64_t>(area->userInfo().at(VXColorPickerMenuItemView::trackerKey)),
                  std::int64_t(index));
    }
    // Raw values run from 0 to 7. The first one past the end and a negative one both come back as
    // none.
    EXPECT_EQ(VXColorPickerMenuItemColorFromRawValue(8), MenuColor::none);
    EXPECT_EQ(VXColorPickerMenuItemColorFromRawValue(-1), MenuColor::none);
    EXPECT_FALSE(view->nsColorForColor(MenuColor::none));
    EXPECT_TRUE(sameColor(view->nsColorForColor(MenuColor::purple), platform::Color::systemPurple()));
}

TEST_F(MenuItemViews, EnlargeTheHoveredDotAndKeepTheColourLeft) {
    auto dotDiameter = [&](MenuColor color) {
        testkit::RecordingScope recording;
        view->draw(view->bounds(), recording.context());
        // The fills of the coloured dots, in order: None is not filled, and
        // the 6-point mark of the current colour is no dot.
        std::vector<double> widths;
        for (const auto& operation : recording.operations())
            if (operation.kind == platform::RecordingGraphicsContext::Kind::fillPath &&
                operation.path.windingRule() == platform::WindingRule::nonZero && operation.rect.width() > 6)
                widths.push_back(operation.rect.width());
        // None leaves no fill, so the list starts with Red: raw value 1 is found at index 0. at()
        // throws if fewer dots were drawn.
        return widths.at(static_cast<std::size_t>(color) - 1);
    };
    EXPECT_DOUBLE_EQ(dotDiameter(MenuColor::red), 14);
    hover(MenuColor::red);
    EXPECT_TRUE(view->trackingEntered());
    EXPECT_EQ(view->selectedColor(), MenuColor::red);
    EXPECT_DOUBLE_EQ(dotDiameter(MenuColor::red), 16);
    // The first dot starts at x = 20, so this point is outside the dots.
    window->userMovesPointer({2, 2});
    EXPECT_FALSE(view->trackingEntered());
    // Leaving a dot resets trackingEntered() but not the colour, so selectedColor() alone does not
    // tell whether the pointer is on a dot.
    EXPECT_EQ(view->selectedColor(), MenuColor::red);
    EXPECT_DOUBLE_EQ(dotDiameter(MenuColor::red), 14);
}

TEST_F(MenuItemViews, RunTheActionAndCloseTheMenuOnlyForAClickOnADot) {
    auto counter = std::make_shared<testkit::ActionCounter>("pickLabel:");
    item->setTarget(counter);
    item->setAction("pickLabel:");

    // Between Green and Blue: nothing happens and the menu stays open.
    EXPECT_FALSE(clickWhileTracking([&] { pointAt({118, 16}); }));
    EXPECT_EQ(counter->count, 0);

    EXPECT_TRUE(clickWhileTracking([&] { hover(MenuColor::blue); }));
    EXPECT_EQ(counter->count, 1);
    // The sender is the menu item, not the view that took the click.
    EXPECT_EQ(counter->lastSender, item);
    EXPECT_EQ(view->selectedColor(), MenuColor::blue);
    // The click resets the flag itself, although the pointer was still on the dot.
    EXPECT_FALSE(view->trackingEntered());

    // Without a target, or without an action, a click leaves the item alone.
    item->setTarget(nullptr);
    EXPECT_FALSE(clickWhileTracking([&] { hover(MenuColor::gray); }));
    // The target is put back so that the empty action is the single thing missing in the next try.
    item->setTarget(counter);
    item->setAction("");
    EXPECT_FALSE(clickWhileTracking([&] { hover(MenuColor::gray); }));
    EXPECT_EQ(counter->count, 1);
}

// The mark is found as the first stroked path of a drawing; an empty rectangle comes back if
// nothing was stroked.
TEST_F(MenuItemViews, MarkTheDelegatesColourOrNone) {
    auto markedCentre = [&] {
        testkit::RecordingScope recording;
        view->draw(view->bounds(), recording.context());
        for (const auto& operation : recording.operations())
            if (operation.kind == platform::RecordingGraphicsContext::Kind::strokePath) return operation.rect;
        return Rect{};
    };
    // Without a delegate the mark sits on None. It is 6 points wide and centred in the 16-point
    // dot: 20 + 8 - 3 = 25 across and 8 + 8 - 3 = 13 up.
    EXPECT_EQ(markedCentre(), (Rect{25, 13, 6, 6}));
    auto current = std::make_shared<CurrentColour>();
    // Raw value 4 is Green, whose dot starts at 101, so the mark starts at 101 + 8 - 3 = 106.
    current->raw = 4;
    view->setDelegate(current);
    EXPECT_EQ(markedCentre(), (Rect{106, 13, 6, 6}));
    // Outside the range of colours, so the mark goes back to None.
    current->raw = 42;
    EXPECT_EQ(markedCentre(), (Rect{25, 13, 6, 6}));
}

}  // namespace
}  // namespace colouruitests
